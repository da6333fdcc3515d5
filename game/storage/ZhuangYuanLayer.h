// The manor: fields that grow ingredients 3 to 12 by themselves. The screen lists the unlocked
// fields with their ready units and countdowns, collects every field at once into the
// ingredient stock (the server decides the yield) and upgrades the manor's capacity and speed
// (the server decides the change; the prices are charged on its answer). The hub makes it on
// the first visit, keeps it until its close button, and redraws its rows every second.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/widgets/Widget.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/NetState.h"

namespace engine {
class Armature;
}

class ZhuangYuanLayer : public MenuLayer {
public:
    static ZhuangYuanLayer* create();
    // Builds the screen from its layout (once per instance).
    bool init() override;
    // Each showing: the pop-up, the list of shown fields, the rows, the upgrade panel and the
    // per-frame money counters.
    void onEnter() override;
    std::string getDescription() const override { return "ZhuangYuanLayer"; }

    // Redraws the field rows from the player model.
    void initLayer();
    // Redraws the upgrade panel.
    void initShengji();
    // Collects: asks the server when some shown field has a ready unit, else says so.
    void shouji();
    // Touch handlers of the main panel and of the upgrade panel (end of a touch).
    void menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void menuCallBack2(engine::Ref* sender, engine::ui::TouchEventType type);
    // The collect and upgrade answers.
    void HttpResponseShouji(NetState state, const std::string& body);
    void HttpResponseShengji(NetState state, const std::string& body);
    // One collect effect ended; when all have, touches come back.
    void effectEnd();

    // The ingredient ids shown, in row order.
    const std::vector<int>& getShownIds() const { return m_shownIds; }
    // The icons flying at the moment (a collection's effect).
    int getFlyingIcons() const { return m_flying; }

private:
    void refreshMoney();
    void fillPrice(engine::ui::Widget* panel, int level, int now, int gain, int coinPrice, int diamondPrice);
    void upgrade(int type);
    void flyIcons(engine::ui::Widget* icon, int count);
    void playUpgradeEffect(engine::ui::Widget* panel);

    engine::ui::Widget* m_root = nullptr;
    engine::ui::Widget* m_frame = nullptr;      // "Image_shjouji01"
    engine::ui::Widget* m_upgrades = nullptr;   // "Panel_86"
    engine::ui::Widget* m_money = nullptr;      // "Panel_cailiao"
    engine::Armature* m_chest = nullptr;
    std::vector<int> m_shownIds;
    int m_effectCount = 0;
    int m_flying = 0;
};
