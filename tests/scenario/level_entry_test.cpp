// Level 1 from its description page to the result screen and back, as a player would: the
// description opened without the map, its start button, the level played to a win, the takings
// credited on the result screen, and its close button back to the map.
#include "engine/ui/WidgetFinder.h"
#include "game/level/GameOverLayer.h"
#include "game/level/PauseLayer.h"
#include "game/map/GameMenu.h"
#include "tests/level/screen_fixture.h"

namespace level::testing {
namespace {

class LevelEntry : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        hub->init_ziyuan(3);
        pause = hub->getPauseLayer();
        ASSERT_NE(pause, nullptr);
    }
    GameOverLayer* result() const { return dynamic_cast<GameOverLayer*>(hub->getChildByName(GameOverLayer::kName)); }
    engine::ui::Widget* onResult(const std::string& name) const {
        return engine::ui::seekWidgetByName(result(), name);
    }

    PauseLayer* pause = nullptr;
};

TEST_F(LevelEntry, FromTheDescriptionToAWinCreditedAndBackToTheMap) {
    const int stamina = user().getTiLi();
    const int coinsBefore = user().getJinBi();
    hub->toGameShuoMing(1);
    ASSERT_TRUE(pause->isVisible());
    ASSERT_EQ(pause->getIndex(), 14);
    run(0.5f);
    tap(support::LevelPlayer::onPage("Button_14_quding"));
    if (pause->isVisible() && pause->getIndex() == 4) {
        run(0.5f);
        tap(support::LevelPlayer::onPage("Button_4_kaishi"));
    }
    EXPECT_FALSE(pause->isVisible());
    EXPECT_EQ(screen->getParent(), hub);
    EXPECT_EQ(screen->getLocalZOrder(), GameScene::kZLevel);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(screen->getIsPause());
    EXPECT_EQ(user().getTiLi(), stamina - 5);

    support::LevelPlayer player(*screen);
    player.playToEnd(200);
    ASSERT_EQ(st().end, EndPhase::Won) << "coins " << st().coins << ", served " << st().served;
    ASSERT_NE(result(), nullptr) << "the result screen is on the hub";
    EXPECT_TRUE(result()->isChengGong());

    const int takings = std::max(0, st().coins - st().bonus + 100 * st().served - 100 * st().unhappy);
    ASSERT_TRUE(runUntil([&] { return user().getJinBi() != coinsBefore; }, 30)) << "the tally credits";
    EXPECT_EQ(user().getJinBi(), coinsBefore + takings);

    // A first three-star win brings a chest to take before the way out shows.
    ASSERT_TRUE(runUntil(
        [&] {
            engine::ui::Widget* take = onResult("Button_lingqu");
            if (take && take->isVisible() && take->isTouchEnabled()) tap(take);
            return onResult("Button_14_guanbi")->isVisible();
        },
        30));
    tap(onResult("Button_14_guanbi"));
    run(0.2f);
    EXPECT_EQ(result(), nullptr);
    EXPECT_EQ(screen->getParent(), nullptr);
    ASSERT_NE(hub->getGameMenu(), nullptr);
    EXPECT_EQ(hub->getGameMenu()->getParent(), hub);
    EXPECT_TRUE(hub->getGameMenu()->isVisible());
    EXPECT_EQ(user().getGuanKaTh(), 2);
}

}  // namespace
}  // namespace level::testing
