// The base of every screen and dialog: a layer that knows the visible size and its home
// position, with the slide-in and pop-up entrances the screens share. Every screen is named
// "gamemenu" until it renames itself, and its opacity cascades to its children.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Types.h"
#include "engine/core/Layer.h"

class MenuLayer : public engine::Layer {
public:
    // A bare screen (subclasses have their own create).
    static MenuLayer* create();
    // Sets the screen up; subclasses call this first from their own init.
    bool init() override;
    // The screen's class name, for dumps and the hub's log.
    std::string getDescription() const override;

    // The screen itself.
    virtual MenuLayer* toLayer();
    // Slides the screen to (0, 0) in 0.1 s.
    virtual void moveShow();
    // Scales the screen from 0.1 to 1 in 0.1 s.
    virtual void popupShow();
    // The home position.
    virtual engine::Vec2 getMenuPos();

    // Stores the home position and places the screen there.
    void setMenuPosition(const engine::Vec2& pos);
    // A token that lives exactly as long as this screen (see ScreenWatch).
    std::weak_ptr<const void> lifeToken() const { return m_life; }

protected:
    engine::Vec2 m_menuPos;
    engine::Size m_visibleSize;

private:
    std::shared_ptr<const void> m_life = std::make_shared<char>(0);
};
