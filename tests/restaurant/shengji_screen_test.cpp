// The upgrade screen as a player meets it: an upgrade bought with coins, its timer, the
// completion with its effect and result panel, finishing at once with diamonds, upgrades that
// ran out while the screen was closed, and the details panel's bars.
#include "engine/ui/widgets/LoadingBar.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/shell/GameTools.h"
#include "game/shell/Words.h"
#include "tests/restaurant/restaurant_fixture.h"

namespace {

using shengji::kDianCiLu;
using shengji::kYinLiao;

// The tests share one course: set the player's level, coins and unlocked levels first, call open()
// so that the screen is built from them, then touch widgets and let time run with pass(). What
// happened is read back from the player model, the store, the widgets and the calls the hub
// recorded. Widgets are looked up by name below a facility's small or large view, as the
// facilities reuse the same names.
class ShengJiScreen : public RestaurantFixture {};

// A null node or one of another type gives "?", because dynamic_cast yields null for both. A
// missing label therefore fails the text comparison instead of crashing the test.
std::string atlasText(engine::Node* node) {
    auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(node);
    return atlas ? atlas->getString() : "?";
}

TEST_F(ShengJiScreen, CoinsEqualToThePriceStartTheUpgradeOneShortOpensTheTopUp) {
    user().setChuJuLevel(kDianCiLu, 1);  // past the guided free step
    open();
    const int price = screen->data(kDianCiLu).jinbi;
    ASSERT_GT(price, 0);
    // One coin short is the closest refusal: the tap must open the top-up, keep the coins and
    // leave the index at 0.
    user().setJinBi(price - 1);
    tapUpgrade(kDianCiLu);
    EXPECT_TRUE(asked("GouMaijinbi 1"));
    EXPECT_EQ(user().getJinBi(), price - 1);
    EXPECT_EQ(user().getShengJiIndex(kDianCiLu), 0);

    user().setJinBi(price);
    // The first attempt left the facility selected with its large view open, so the button is
    // tapped directly this time.
    tap(large(kDianCiLu, "Button_djsj01"));
    EXPECT_EQ(user().getJinBi(), 0);
    EXPECT_EQ(user().getShengJiIndex(kDianCiLu), 1);
    // The 3 in the key is the stove's facility id.
    EXPECT_EQ(store().getInt("shengji_time_3", 0), screen->data(kDianCiLu).shijian);
    EXPECT_TRUE(asked("qiPao " + words::text("kaishijianzao")));
    EXPECT_TRUE(large(kDianCiLu, "Button_djwc01")->isVisible());
    EXPECT_FALSE(large(kDianCiLu, "Button_djsj01")->isVisible());
    EXPECT_TRUE(small(kDianCiLu, "Image_djjd01")->isVisible());
}

TEST_F(ShengJiScreen, TheTimerRunsOutAndTheUpgradeCompletesWithItsResultPanel) {
    user().setChuJuLevel(kDianCiLu, 1);  // past the guided free step
    open();
    user().setJinBi(100000);
    tapUpgrade(kDianCiLu);
    // Read before the completion, since the screen's data moves on to the next level's row
    // afterwards. With the table's 120 s and no VIP cut, each half below is 60 s.
    const int seconds = screen->data(kDianCiLu).shijian;
    pass(seconds / 2.0f);
    EXPECT_EQ(user().getChuJuLevel(kDianCiLu), 1);
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(in(small(kDianCiLu, "Image_djjd01"), "ProgressBar_djjd02"));
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->getPercent(), 50, 10);
    // The run-out is noticed on a one-second tick, so the extra 1.5 s makes sure that a tick falls
    // after the end.
    pass(seconds / 2.0f + 1.5f);
    EXPECT_EQ(user().getChuJuLevel(kDianCiLu), 2);
    EXPECT_EQ(user().getShengJiIndex(kDianCiLu), 0);
    EXPECT_TRUE(screen->isResultPending());
    // The effect plays with touches blocked; the result panel follows it.
    engine::ui::Widget* result = in(screen, "Panel_sjxx01");
    ASSERT_TRUE(runUntil([&] { return result->isVisible(); }, 3));
    EXPECT_EQ(atlasText(in(in(result, "Image_dj01"), "AtlasLabel_sjs2")), "2");
    // The effect rises from 10 at level 1 to 15 at level 2, the values the table gives for that
    // step. The compared strings include the ':' and ';' the screen puts around the numbers.
    EXPECT_EQ(atlasText(in(in(result, "Image_dj02"), "AtlasLabel_sjs1")), "10:");
    EXPECT_EQ(atlasText(in(in(result, "Image_dj02"), "AtlasLabel_sjs2")), ";15:");
    tap(in(result, "Button_xzwc01"));
    EXPECT_FALSE(result->isVisible());
    EXPECT_FALSE(screen->isResultPending());
    // The next level's price shows on the button.
    EXPECT_EQ(atlasText(in(large(kDianCiLu, "Button_djsj01"), "AtlasLabel_412")),
              std::to_string(screen->data(kDianCiLu).jinbi));
}

TEST_F(ShengJiScreen, ARunOutUpgradeShowsReadyAndASecondTapNeverChargesAgain) {
    user().setJinBi(1000);
    // Started 500 s ago with a build time of 10 s, this upgrade ran out 490 s before the screen
    // opens. Its price of 100 leaves 900 coins, the amount that must still be there after the
    // second tap.
    ASSERT_TRUE(user().startShengJi(kDianCiLu, 100, GameTools::secondNow() - 500, 10));
    user().setGameYinDao(true);  // a guide holds the completion back
    open();
    EXPECT_TRUE(large(kDianCiLu, "Button_djwc01")->isVisible()) << "ready, not idle";
    EXPECT_FALSE(large(kDianCiLu, "Button_djsj01")->isVisible());
    // The handler is called directly because the start button is hidden while the upgrade is
    // pending.
    screen->shengjiCallBack(large(kDianCiLu, "Button_djsj01"), engine::ui::TouchEventType::Ended);
    EXPECT_EQ(user().getJinBi(), 900);
    EXPECT_EQ(user().getShengJiKaiShi(kDianCiLu), GameTools::secondNow() - 500);
    // While the upgrade guide runs the run-out is reported to it once, not every second.
    const RunningGuide guide(10003);
    // 3.2 s covers three one-second ticks, so a report on each tick would count 3 advances instead
    // of 1.
    pass(3.2f);
    EXPECT_EQ(guide.advances, 1);
    EXPECT_EQ(user().getChuJuLevel(kDianCiLu), 0);
    // With the flag cleared, the next tick completes the upgrade; 1.1 s is enough for one.
    user().setGameYinDao(false);
    pass(1.1f);
    EXPECT_EQ(user().getChuJuLevel(kDianCiLu), 1);
    ASSERT_TRUE(runUntil([&] { return in(screen, "Panel_sjxx01")->isVisible(); }, 3));
    EXPECT_EQ(guide.advances, 1) << "the effect's end advances only while the tutorial flag is set";
}

TEST_F(ShengJiScreen, UpgradesThatRanOutWhileClosedCompleteOneByOne) {
    user().setJinBi(1000);
    const int now = GameTools::secondNow();
    ASSERT_TRUE(user().startShengJi(kDianCiLu, 0, now - 500, 60));
    ASSERT_TRUE(user().startShengJi(kYinLiao, 0, now - 400, 60));
    open();
    // Just over a second lets one tick through, which must complete one upgrade and leave the
    // other, although both ran out long ago.
    pass(1.05f);
    EXPECT_EQ(user().getChuJuLevel(kDianCiLu), 1) << "the first completes on the first tick";
    EXPECT_EQ(user().getChuJuLevel(kYinLiao), 0) << "the second waits for the result panel";
    EXPECT_EQ(user().getShengJiGanTanHao(), 1);
    EXPECT_TRUE(asked("showShengJiGanTanHao"));
    engine::ui::Widget* result = in(screen, "Panel_sjxx01");
    ASSERT_TRUE(runUntil([&] { return result->isVisible(); }, 3));
    // Two more seconds with the result panel open show that it is the panel, not a lack of ticks,
    // that holds the second upgrade back.
    pass(2);
    EXPECT_EQ(user().getChuJuLevel(kYinLiao), 0);
    tap(in(result, "Button_xzwc01"));
    pass(1.05f);
    EXPECT_EQ(user().getChuJuLevel(kYinLiao), 1);
}

TEST_F(ShengJiScreen, FinishingNowTakesTheDiamondsOrOpensTheOffer) {
    user().setChuJuLevel(kDianCiLu, 1);  // past the guided free step
    open();
    user().setJinBi(100000);
    user().setZuanShi(0);
    tapUpgrade(kDianCiLu);
    // Taken while the upgrade runs, because after the completion the data belongs to the next
    // level.
    const int price = screen->data(kDianCiLu).zuanshi;
    ASSERT_GT(price, 0);
    tap(large(kDianCiLu, "Button_djwc01"));
    EXPECT_TRUE(asked("createLiBao 2 1 0"));
    EXPECT_EQ(user().getChuJuLevel(kDianCiLu), 1);
    // Two diamonds above the price, so that a balance of exactly 2 proves a single full charge.
    user().setZuanShi(price + 2);
    tap(large(kDianCiLu, "Button_djwc01"));
    EXPECT_EQ(user().getChuJuLevel(kDianCiLu), 2);
    EXPECT_EQ(user().getZuanShi(), 2);
    EXPECT_EQ(store().getInt("zuanshi", 0), 2);
    // Another tap during the effect (a script, say) finishes nothing more.
    screen->shengjiCallBack(large(kDianCiLu, "Button_djwc01"), engine::ui::TouchEventType::Ended);
    EXPECT_EQ(user().getChuJuLevel(kDianCiLu), 2);
    EXPECT_EQ(user().getZuanShi(), 2);
}

TEST_F(ShengJiScreen, AvailabilityAndTheTopLevel) {
    // Replaces the fixture's 20 before open(). At 3 the drinks are just offered, while the stove
    // needs 4, the chairs 5 and the conveyor 7; the cash desk is never offered.
    user().setGuanKaTh(3);
    // Each call adds one level rather than setting it, so twenty calls bring the facility to its
    // top level, 20.
    for (int i = 0; i < 20; ++i) user().setChuJuLevel(shengji::kDianShi, 1);
    open();
    const auto offered = [this](int id) {
        return engine::ui::getChildWidgetByName(screen->facilityPanel(id), "Panel_xiaodj")->isVisible();
    };
    EXPECT_FALSE(offered(kDianCiLu)) << "the stove opens after level 3";
    EXPECT_TRUE(offered(kYinLiao));
    EXPECT_FALSE(offered(shengji::kFirstChair));
    EXPECT_FALSE(offered(shengji::kShouYinTai));
    EXPECT_FALSE(offered(shengji::kChuanSongDai));
    engine::ui::Widget* top = large(shengji::kDianShi, "Button_djsj01");
    EXPECT_FALSE(top->isTouchEnabled());
    EXPECT_FALSE(in(top, "AtlasLabel_412")->isVisible());
    // With coins in plenty, the top level is the only reason left for the refusal.
    user().setJinBi(1000000);
    screen->shengjiCallBack(top, engine::ui::TouchEventType::Ended);
    EXPECT_EQ(user().getShengJiIndex(shengji::kDianShi), 0);
    EXPECT_EQ(user().getJinBi(), 1000000);
}

TEST_F(ShengJiScreen, TheDetailsBarsAndTheWayBack) {
    open();
    tap(small(kDianCiLu, "Image_301"));
    tap(large(kDianCiLu, "Button_407"));
    engine::ui::Widget* details = screen->details();
    ASSERT_TRUE(in(screen, "Panel_xiangqing")->isVisible());
    EXPECT_EQ(screen->getShownFacility(), kDianCiLu);
    // No decoration slot: the first bar pair shows w = 0 against the full scale of 30.
    EXPECT_EQ(atlasText(in(in(details, "Image_sjtjjd01"), "AtlasLabel_sjs1_0")), ";0:");
    auto* upper = dynamic_cast<engine::ui::LoadingBar*>(in(in(details, "Image_sjtjjd01"), "ProgressBar_sjtjt01"));
    // The fraction of 33.3 is dropped before the bar is set, which is why an exact comparison
    // holds.
    EXPECT_EQ(upper->getPercent(), 33.0f);  // 10 × 1 × 100 / 30
    EXPECT_TRUE(in(details, "Image_sjtjjd02")->isVisible()) << "the stove has a second bar";
    tap(in(details, "Button_guanbi_0"));
    EXPECT_FALSE(in(screen, "Panel_xiangqing")->isVisible());
    // Earlier calls are cleared so that the whole list, order included, can be compared with what
    // the back button asks for.
    hub.calls.clear();
    tap(engine::ui::getChildWidgetByName(in(screen, "Panel_djsj"), "Button_fanhui"));
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"setGamePause 0", "initShengJiPanel"}));
    stepFrames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "the screen is gone";
}

}  // namespace
