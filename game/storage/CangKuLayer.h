// The warehouse: what the player owns on three pages (ingredients, items, decorations), a tip
// with an entry's description, sales for coins (ingredients and items by the piece, a
// decoration whole) through a sale panel with a quantity stepper, and equipping or unequipping
// decorations. Everything happens on the device; the next upload reports it. The map opens a
// new one each time.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/widgets/Widget.h"
#include "game/shell/MenuLayer.h"
#include "game/storage/CangKuRules.h"

class CangKuLayer : public MenuLayer {
public:
    static CangKuLayer* create();
    // Loads the layout, binds the buttons, hides the tip and the sale panel.
    bool init() override;
    // Each showing: the three pages, page 0, the frame's pop-up and the per-frame refresh.
    void onEnter() override;
    std::string getDescription() const override { return "CangKuLayer"; }

    // Builds the ingredient, item and decoration pages.
    void initLayer();
    void initDaoju();
    void initzhuangshi();
    // Shows page 0, 1 or 2.
    void toMenu(int page);
    // Opens the sale panel for a warehouse id.
    void initChushou(int id);
    // Touch handlers: the screen's close and the tip's sell button; the tabs; an entry; the
    // sale panel; a decoration's check box.
    void menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void titleCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void propCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void menuCallBack2(engine::Ref* sender, engine::ui::TouchEventType type);
    void zhuangbeiCallBack2(engine::Ref* sender, engine::ui::TouchEventType type);
    // The per-frame refresh of the money and the decoration rows.
    void update(float dt) override;

    int getPage() const { return m_page; }
    int getSellCount() const { return m_stepper.count(); }
    int getSellId() const { return m_sellId; }

private:
    void bind(engine::ui::Widget* w, void (CangKuLayer::*handler)(engine::Ref*, engine::ui::TouchEventType));
    // The name, description, price and owned count of a warehouse id.
    std::string nameOf(int id) const;
    std::string descriptionOf(int id) const;
    int priceOf(int id) const;
    int ownedOf(int id) const;
    void writeSale();
    void sell();
    // The time text of a decoration's remaining seconds ("" below 1 s).
    static std::string timeText(int seconds);

    engine::ui::Widget* m_root = nullptr;
    int m_page = 0;
    int m_sellId = 0;
    int m_sellPrice = 0;
    std::vector<engine::ui::Widget*> m_rows;
    cangku::Stepper m_stepper;
};
