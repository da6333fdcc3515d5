// The item shop: items, ingredients and decorations for diamonds on three pages, charged and
// credited on the device at once. Two items are limited per day. Opened from the map (item page),
// from the shortage page (ingredient page), or from a level straight on the purchase of one item
// that ran out (zhandougoumai), in which case closing the purchase resumes the level.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/ui/widgets/Widget.h"
#include "game/shell/MenuLayer.h"
#include "game/shop/ShopRules.h"

namespace engine::ui {
class Text;
}

class ShangDian : public MenuLayer {
public:
    static constexpr const char* kName = "ShangDian";

    static ShangDian* create();
    // Loads the layout, reads the goods and builds the three pages on the item page.
    bool init() override;
    // The frame grows from the widget that opened the shop; the counters follow every frame.
    void onEnter() override;

    virtual int getIndex() const { return m_index; }
    virtual void setIndex(int index) { m_index = index; }

    // Selects a page (0 items, 1 ingredients, 2 decorations), scrolling the page view to it.
    void toMenu(int page);
    // Selects a page, jumping the page view to it at once.
    void toMenu2(int page);
    // The in-level purchase of item row k (from 0, in file order).
    void zhandougoumai(int k);
    // The counters, the daily counts and today's time left.
    void updatagold(float dt);

    // Touch handlers (acting on the end of a touch): close, quantity, tabs, pages, rows.
    void ButtonEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void titleCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void pageCallback(engine::Ref* sender);
    void BuyProp(engine::Ref* sender, engine::ui::TouchEventType type);
    void BuyFoodCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void BuyDecorationCallBack(engine::Ref* sender, engine::ui::TouchEventType type);

    // The page shown, whether opened from a level, the purchase panel's quantity and maximum.
    int getPage() const { return m_page; }
    bool isInLevel() const { return m_inLevel; }
    int getBuyCount() const { return m_buyCount; }
    int getBuyMax() const { return m_buyMax; }

private:
    void initProp();
    void initFoodmaterial();
    void initDecoration();
    // Clones the template cell of a scroll view for each row and returns the clones.
    std::vector<engine::ui::Widget*> buildCells(const char* scrollName, int count, bool decorations);
    void selectTab(int page);
    // A row's buy button opens the purchase panel; the panel's buy button buys.
    void buyTouched(engine::Ref* sender, engine::ui::TouchEventType type, shoprules::Kind kind);
    // Opens the purchase panel for row of kind (limited items with no count left: a bubble).
    void buyjimien(shoprules::Kind kind, int row);
    // Buys the purchase panel's quantity of the row it shows.
    void buy();
    // A purchase from a level is over: the level takes the new counts and runs on.
    void resumeLevel();
    void showBuyCount();
    void say(const std::string& wordsKey);
    engine::ui::Widget* widget(const char* name) const;

    int m_index = 1;
    bool m_inLevel = false;
    int m_page = 0;
    int m_buyCount = 1;
    int m_buyPrice = 0;
    engine::ui::Widget* m_root = nullptr;
    engine::Vec2 m_framePos;
    int m_buyMax = shoprules::kItemCap;
    shoprules::Kind m_buyKind = shoprules::Kind::Item;
    int m_buyRow = -1;
    std::vector<propData> m_props;
    std::vector<foodData> m_foods;
    std::vector<decorationData> m_decorations;
    std::vector<engine::ui::Text*> m_limitLabels;
};
