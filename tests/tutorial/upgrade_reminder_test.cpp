// The upgrade reminder: the way back to the map after a lost level shows it (the story dialog's
// panel 3, lowered under the guides' overlay), its upgrade button opens the restaurant's upgrade
// panel and its close button hides it; a won level shows none, and a map guide that starts as
// the map shows keeps the reminder for a later return.
#include <string>

#include "game/hub/GameScene.h"
#include "game/level/GameOverLayer.h"
#include "game/restaurant/ShengJi.h"
#include "tests/tutorial/map_guide_fixture.h"

namespace tutorial::testing {
namespace {

constexpr int kLevel = 4;

class UpgradeReminder : public MapGuideFixture {
protected:
    void SetUp() override {
        MapGuideFixture::SetUp();
        user().setGuanKaTh(kLevel);
        user().setDangQianGuan(kLevel);
    }
    // The result screen on the hub (a loss's has no name).
    GameOverLayer* result() const {
        for (engine::Node* child : hub->getChildren()) {
            if (auto* shown = dynamic_cast<GameOverLayer*>(child)) return shown;
        }
        return nullptr;
    }
    // The level ended as won or lost, and the result screen closed back to the map.
    void endLevelAndClose(bool won) {
        if (won) {
            hub->toChengGong(0, 1, 100, 1, 0, kLevel, 0);
        } else {
            hub->toShibai(0, 100, 1, 0, kLevel, 1);
        }
        engine::ui::Widget* close = nullptr;
        ASSERT_TRUE(runUntil([&] {
            GameOverLayer* shown = result();
            close = shown ? engine::ui::seekWidgetByName(shown, "Button_14_guanbi") : nullptr;
            return close && close->isVisible();
        }, 20));
        tap(close);
        run(0.2f);
        ASSERT_EQ(result(), nullptr);
        ASSERT_EQ(hub->getGameMenu()->getParent(), hub) << "back on the map";
    }
    engine::ui::Widget* reminderButton(const char* name) const { return engine::ui::seekWidgetByName(dialog(), name); }
};

TEST_F(UpgradeReminder, ALostLevelShowsItOnTheMapAndItsButtonOpensTheUpgrades) {
    plantInt("mapGuide_" + std::to_string(kLevel), 1);
    endLevelAndClose(false);
    ASSERT_TRUE(dialogShows(3)) << "the reminder";
    EXPECT_EQ(dialog()->getLocalZOrder(), GameScene::kZReminder);
    EXPECT_FALSE(user().getShengJiTanChu()) << "shown once";
    run(0.2f);
    tap(reminderButton("Button_3_shengji"));
    EXPECT_FALSE(dialog()->isVisible());
    ASSERT_NE(hub->getShengJi(), nullptr) << "the upgrade panel";
    EXPECT_TRUE(hub->getShengJi()->isOwn());
    EXPECT_EQ(hub->getShengJi()->getParent(), hub);

    hub->getShengJi()->removeFromParent();
    hub->toGameMenu();
    EXPECT_FALSE(dialogShows(3)) << "not again without another loss";
}

TEST_F(UpgradeReminder, ItsCloseButtonHidesItAndAWinShowsNone) {
    plantInt("mapGuide_" + std::to_string(kLevel), 1);
    endLevelAndClose(false);
    ASSERT_TRUE(dialogShows(3));
    run(0.2f);
    tap(reminderButton("Button_3_guanbi"));
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(hub->getShengJi(), nullptr);

    endLevelAndClose(true);
    EXPECT_FALSE(dialogShows(3)) << "a win";
}

TEST_F(UpgradeReminder, AMapGuideThatStartsKeepsItForTheNextReturn) {
    endLevelAndClose(false);
    ASSERT_EQ(guide().getGuidelevel(), 10000 + kLevel) << "the frontier's map guide runs";
    EXPECT_FALSE(dialogShows(3)) << "no reminder over a guide";
    EXPECT_TRUE(user().getShengJiTanChu());
    guide().clear();
    hub->toGameMenu();
    EXPECT_TRUE(dialogShows(3)) << "the next return, no guide running";
}

}  // namespace
}  // namespace tutorial::testing
