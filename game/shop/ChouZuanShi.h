// The diamond slot machine: five plays a day, each charged its row's diamonds when the server
// accepts it. The prize is credited at the answer; five digit reels then spin to show it, the
// lights run fast while they spin, and the diamond counter counts up from the old total.
#pragma once

#include <array>
#include <string>

#include "engine/ui/widgets/Widget.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/NetManage.h"
#include "game/shop/SlotRules.h"

class ChouZuanShi : public MenuLayer {
public:
    static constexpr const char* kName = "ChouZuanShi";
    static constexpr int kRedLights = 21;
    static constexpr int kWhiteLights = 6;

    static ChouZuanShi* create();
    // Loads the layout, binds the buttons, finds the lights and reels and fills the cost labels.
    bool init() override;

    // Touch handler: close, play, and the diamond picture (nothing).
    void menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // The answer of a play.
    void HttpResponseChouZuanShi(NetState state, const std::string& body);
    // The cost and least-prize labels of the next play.
    void updataxianshi();

    // The prize of the current play, and whether the reels are spinning.
    int getPrize() const { return m_prize; }
    bool isSpinning() const { return m_spinning; }
    // The reels' digits in the window (label 1 of each), ten-thousands first.
    std::array<int, slotrules::kReels> shownDigits() const;

private:
    struct ReelView {
        engine::ui::Widget* panel = nullptr;
        std::array<engine::ui::Widget*, 2> labels{};
        slotrules::Reel reel;
    };
    void initLayer();
    // Starts the reels towards the prize's digits.
    void spin(int prize);
    // One frame of the reels; the stop of reel 1 ends the spin.
    void zhuangdong(float dt);
    void stopSpin();
    void updatagold(float dt);
    // One frame of the lights and the plays-left label.
    void updata(float dt);
    void showDiamonds(int diamonds);
    void showReel(const ReelView& view);
    engine::ui::Widget* widget(const char* name) const;

    engine::ui::Widget* m_tishi = nullptr;
    engine::ui::Widget* m_root = nullptr;
    std::array<engine::ui::Widget*, 5> m_panels{};
    std::array<engine::ui::Widget*, kRedLights> m_red{};
    std::array<engine::ui::Widget*, kWhiteLights> m_white{};
    std::array<ReelView, slotrules::kReels> m_reels{};
    std::array<slotrules::Play, slotrules::kPlays> m_plays{};
    std::array<int, slotrules::kPlays> m_leastPrize{};
    int m_lightIndex = 0;
    bool m_lightBack = false;
    int m_frameCount = 0;
    int m_blinkPeriod = 10;
    float m_spinTime = 0.0f;
    int m_prize = 0;
    float m_countTime = 0.0f;
    int m_countFrom = 0;  // the diamonds before the prize, where the count-up starts
    bool m_spinning = false;
    bool m_counting = false;
};
