// The level result screen, won or lost: the stars appear one by one, the takings are counted
// up and credited with one unit of item 7 (a win also gives its stamina reward), a level's
// first three-star clear opens a chest, every third failure may open the recommended-download
// popup, and the buttons lead back to the map or to the level description for a replay. A new
// screen is made for every result; it removes itself when the player leaves it.
#pragma once

#include <string>

#include "engine/ui/widgets/Widget.h"
#include "game/level/GameOverLayerChest.h"
#include "game/level/GameOverLayerTally.h"
#include "game/shell/MenuLayer.h"

namespace engine::ui {
class CheckBox;
class TextAtlas;
}  // namespace engine::ui

class GameOverLayer : public MenuLayer {
public:
    // The node name of a won result on the hub.
    static constexpr const char* kName = "GameOverLayer";
    static constexpr const char* kWonLayout = "VesmoUI_shengli01.json";
    static constexpr const char* kLostLayout = "VesmoUI_shibai01.json";
    // Seconds between the stars.
    static constexpr float kStarInterval = 0.2f;

    static GameOverLayer* create();
    bool init() override;

    // Shows a result: the stars before and now, whether it was won, the level's coins, served
    // and unhappy customers, the level id, the stamina reward of a win and the failure type of
    // a loss.
    void initLayer(int previousStars, bool won, int stars, int coins, int served, int unhappy, int levelId,
                   int staminaReward, int failureType);
    // Every button of the screen, acting on the end of a touch.
    void menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // The frame: the money counters, then the tally.
    void update(float dt) override;

    bool isChengGong() const { return m_isChengGong; }
    int getXingJi() const { return m_xingJi; }
    int getGuanKaID() const { return m_guanKaID; }
    // The level had three stars before and has them now: its chest was won earlier.
    bool isYiLingBaoXiang() const { return m_yiLingBaoXiang; }
    const GameOverLayerTally& getTally() const { return m_tally; }
    const GameOverLayerChest& getChest() const { return m_chest; }

private:
    void initWon(int staminaReward);
    void initLost(int failureType);
    // Counts a failure toward the recommended-download popup, opening it every third time.
    void countFailure();
    void initCommon(int served, int unhappy);
    void initChestMark();
    void runStars();
    void showStar(int a);
    void starsDone();
    void startTally();
    void tallyDone();
    void showButtons();
    // Without its layout the screen credits the takings at once and returns to the map.
    void creditWithoutLayout();
    engine::ui::Widget* widget(const std::string& name) const;
    engine::ui::TextAtlas* atlas(const std::string& name) const;

    bool m_isChengGong = false;
    int m_xingJi = 0;
    int m_guanKaID = 0;
    bool m_yiLingBaoXiang = false;

    engine::ui::Widget* m_root = nullptr;
    engine::ui::CheckBox* m_checkBox = nullptr;
    engine::ui::Widget* m_next = nullptr;
    engine::ui::Widget* m_replayWon = nullptr;
    engine::ui::Widget* m_replayLost = nullptr;
    engine::ui::Widget* m_close = nullptr;
    engine::ui::TextAtlas* m_diamonds = nullptr;
    engine::ui::TextAtlas* m_coins = nullptr;

    GameOverLayerTally m_tally;
    GameOverLayerChest m_chest;
};
