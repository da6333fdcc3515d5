// The decorations popup of the upgrade screen: the owned, unexpired decorations of one facility
// slot with their icons, names, quality marks and remaining life, each with a check box that
// equips it in the slot (one per slot) or empties the slot. Built on the warehouse's layout, of
// which it shows the decoration page only. The upgrade screen adds it named "zhuangshilayer",
// opens it for a slot and removes it again when nothing of that slot can be listed.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/widgets/Widget.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/UserDataRecords.h"

class ZhuangShiLayer : public MenuLayer {
public:
    static constexpr const char* kName = "zhuangshilayer";
    // Pages of the layout: ingredients, items, decorations.
    static constexpr int kPageShiCai = 0;
    static constexpr int kPageDaoJu = 1;
    static constexpr int kPageZhuangShi = 2;

    static ZhuangShiLayer* create();
    bool init() override;
    std::string getDescription() const override { return "ZhuangShiLayer"; }
    // Each showing: the ingredient grid, the page reset, the popup grows from the origin and
    // the per-frame refresh starts.
    void onEnter() override;
    // Every frame: the counters and the life text of every listed decoration.
    void update(float dt) override;

    // Shows page (its tab highlighted) listing the decorations of slot type.
    void toMenu(int page, int type);
    // Lists the owned, unexpired decorations of slot type.
    void initzhuangshi(int type);
    // Fills the ingredient grid.
    void initLayer();

    // Touch handlers; they act on the end of a touch.
    void menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void zhuangbeiCallBack2(engine::Ref* sender, engine::ui::TouchEventType type);
    void propCallBack(engine::Ref* sender, engine::ui::TouchEventType type);

    // True while no decoration has been listed.
    bool isEmpty() const { return m_empty; }
    int getPage() const { return m_page; }
    // The decorations listed, in the model's order.
    const std::vector<zhuangshiData>& getListed() const { return m_listed; }
    // The cell of a listed decoration, or null.
    engine::ui::Widget* cellOf(int id) const;

    // The life text of s remaining seconds: days and hours from 86400 s, hours, minutes and
    // seconds from 1 s, "" (the text is left as it stands) at 0 or less.
    static std::string lifeText(int seconds);

private:
    ZhuangShiLayer() = default;
    friend struct screenkit::Maker;
    void close();

    engine::ui::Widget* m_root = nullptr;
    engine::ui::Widget* m_box = nullptr;     // "Image_ck02"
    engine::ui::Widget* m_list = nullptr;    // "ScrollView_ckzsg01"
    int m_page = kPageShiCai;
    int m_type = 0;
    std::vector<zhuangshiData> m_listed;
    std::vector<engine::ui::Widget*> m_cells;  // cells whose life text is refreshed
    bool m_empty = true;
    bool m_closing = false;
};
