// The level screen and the dialog host together on the hub: the background pause, the restock
// shown on the level screen, and the closed sign before the failure screen.
#include "engine/ui/widgets/TextAtlas.h"
#include "game/hub/AppDelegate.h"
#include "game/level/GameOverLayer.h"
#include "game/level/PauseLayer.h"
#include "tests/level/screen_fixture.h"

namespace level::testing {
namespace {

// Runs a real level and the real dialog host on one hub, so a test can follow an action from a
// page to the level screen. The dialog host is built before the level starts.
class LevelOnHub : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        hub->init_ziyuan(3);
        pause = hub->getPauseLayer();
        ASSERT_NE(pause, nullptr);
        startLevel(1);
    }
    void tapPage(int page, const std::string& name) const {
        tap(engine::ui::seekWidgetByName(pause->page(page), name));
    }
    // Looks the result screen up by type among the hub's children; null means that none has been
    // added yet.
    GameOverLayer* resultScreen() const {
        for (engine::Node* child : hub->getChildren())
            if (auto* result = dynamic_cast<GameOverLayer*>(child)) return result;
        return nullptr;
    }

    PauseLayer* pause = nullptr;
};

TEST_F(LevelOnHub, TheBackgroundStopsARunningLevelOnThePausePageOnly) {
    AppDelegate::didEnterBackground();
    director()->resume();
    EXPECT_TRUE(screen->getIsPause());
    EXPECT_EQ(pause->getParent(), hub);
    EXPECT_TRUE(pause->isVisible());
    EXPECT_EQ(pause->getIndex(), 1);

    // Hiding the page by hand leaves the level paused, so the second trip to the background has
    // nothing to stop and must not bring the page back.
    pause->setVisible(false);
    AppDelegate::didEnterBackground();
    director()->resume();
    EXPECT_FALSE(pause->isVisible()) << "a paused level is left as it is";
}

TEST_F(LevelOnHub, ARestockShowsTheNewStockAndASparkleOverTheIngredient) {
    user().setJiaZuanShi(20);
    const int before = user().getCailiaoData()[3].num;
    LevelHub::current()->toShiCaiBuZu(3, 6);
    EXPECT_TRUE(screen->getIsPause());
    // The restock page holds its buttons until its slide of about a second is over, so an earlier
    // tap would do nothing.
    run(1.1f);
    tapPage(19, "Button_19_quding");
    EXPECT_EQ(user().getCailiaoData()[3].num, before + 10);
    EXPECT_EQ(dynamic_cast<engine::ui::TextAtlas*>(widget("AtlasLabel_220_3"))->getString(), std::to_string(before + 10));
    // The sparkle is a child of the ingredient image's parent, found by its tag 123.
    engine::Node* shelf = widget("Image_shicaizd_03")->getParent();
    ASSERT_NE(shelf->getChildByTag(123), nullptr);
    EXPECT_FALSE(screen->getIsPause());
    run(1.0f);
    EXPECT_EQ(shelf->getChildByTag(123), nullptr) << "the sparkle goes when it has played";
}

TEST_F(LevelOnHub, GivingUpDropsTheClosedSignBeforeTheFailureScreen) {
    hub->toShiJianDao(150, 9, 2, 1, 1);
    run(0.4f);
    tapPage(15, "Button_15_guanbi");
    EXPECT_TRUE(widget("Image_dayang")->isVisible());
    // The panel takes touches while the sign drops and lets go of them once the failure screen is
    // up.
    EXPECT_TRUE(widget("Panel_huoguo")->isTouchEnabled());
    EXPECT_EQ(resultScreen(), nullptr);
    run(1.0f);
    ASSERT_NE(resultScreen(), nullptr);
    EXPECT_FALSE(resultScreen()->isChengGong());
    EXPECT_FALSE(widget("Panel_huoguo")->isTouchEnabled());
}

}  // namespace
}  // namespace level::testing
