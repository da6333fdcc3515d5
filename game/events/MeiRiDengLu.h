// The seven-day login rewards: seven daily packs for a new player, one a day, listed with the
// next pack to claim at the top and the claimed ones at the bottom, a countdown to the end of
// the new-player period, and the progress towards the next VIP level. The server counts the
// packs claimed and whether today's is claimed; a claim it accepts credits the pack of the day
// it counted.
#pragma once

#include <rapidjson/document.h>

#include <string>

#include "engine/base/Types.h"
#include "engine/ui/widgets/Widget.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/NetState.h"

class MeiRiDengLu : public MenuLayer {
public:
    static constexpr const char* kName = "MeiRiDengLu";
    // The reward icons a day's row holds.
    static constexpr int kIcons = 4;

    static MeiRiDengLu* create();
    // Loads the layout, binds the buttons, draws the VIP progress, starts the countdown and asks
    // for the seven-day state.
    bool init() override;
    // Pops the panel in from the popup origin.
    void onEnter() override;

    // Touch handler: close, recharge, and a day's claim button.
    void menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // A reward icon: shows its name in the tip.
    void tipCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // The answer of the state request and of a claim.
    void HttpResponseZhuangTai(NetState state, const std::string& body);
    void HttpResponseLingQu(NetState state, const std::string& body);
    // Credits the pack of day d (1 to 7).
    void lingqu_libao(int d);
    // Draws the seven days from the packs claimed.
    void initLayer();

    // Packs claimed and whether today's is claimed, as the server last said.
    int getClaimed() const { return m_qiTianDengLuCiShu; }
    bool isClaimedToday() const { return m_shiFouQianDao == 1; }
    // True while a claim is waiting for its answer.
    bool isClaiming() const { return m_claiming; }

private:
    void readState(const rapidjson::Value& result);
    // The VIP progress panel; inList is the day list's form (labels of the levels too).
    void showVip(bool inList);
    // One second of the countdown.
    void showCountdown(float dt);
    engine::ui::Widget* widget(const char* name) const;

    int m_claimDay = 0;  // the day whose claim is in flight
    engine::ui::Widget* m_root = nullptr;
    engine::ui::Widget* m_panel = nullptr;  // "Panel_fl02"
    engine::Vec2 m_panelHome;
    int m_qiTianDengLuCiShu = 0;
    int m_shiFouQianDao = 0;
    float m_rowHeight = 0.0f;
    bool m_claiming = false;
};
