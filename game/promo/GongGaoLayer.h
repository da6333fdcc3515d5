// The announcement: a notice over the title screen with the text the server keeps for the
// game's channel. It drops in from the window's top edge; its close button hides it, and it
// leaves the hub once it is closed and the server has answered (so a late answer never lands
// on a freed popup). Only the close button takes touches: the title's buttons stay reachable.
#pragma once

#include <string>

#include "game/shell/MenuLayer.h"
#include "game/shell/NetState.h"

namespace engine::ui {
class Widget;
}

class GongGaoLayer : public MenuLayer {
public:
    static constexpr const char* kName = "GongGaoLayer";
    // Seconds of the frame's drop from the top edge.
    static constexpr float kDropSeconds = 0.4f;

    static GongGaoLayer* create();
    // Builds the popup and asks the server for the channel's announcement.
    bool init() override;
    std::string getDescription() const override { return "GongGaoLayer"; }
    // The frame drops from the window's top edge to its place.
    void onEnter() override;

    // The announcement's answer: the text on status 1; removes a popup already closed.
    void onAnswer(NetState state, const std::string& body);
    // The close button: hides the popup (removed as well once the answer is in).
    void close();
    // The announcement's text as shown.
    std::string getText() const;

private:
    engine::ui::Widget* m_root = nullptr;
    engine::ui::Widget* m_frame = nullptr;
    engine::ui::Widget* m_text = nullptr;
    // The frame's place in the layout, where its drop ends.
    engine::Vec2 m_place;
    bool m_answered = false;
};
