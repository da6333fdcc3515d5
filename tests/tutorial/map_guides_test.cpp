// The map guides on the real map, manor and dialog host: level 1's entry walkthrough (the
// stamina it grants, its milestone), the manor guides (the upgrade guide advancing on every
// answer, failed ones too), the entry-page popups and the way every waiting step lets the player
// go when what it waits for cannot come.
#include <functional>

#include "engine/core/Director.h"
#include "game/level/PauseLayer.h"
#include "game/shell/LevelHub.h"
#include "game/shell/NavigationHub.h"
#include "game/storage/ZhuangYuanLayer.h"
#include "game/tutorial/GuideRunner.h"
#include "tests/tutorial/map_guide_fixture.h"

namespace tutorial::testing {
namespace {

constexpr const char* kManorData = "user/shoucaiData.lua";
constexpr const char* kCollect = "caipu/cailiaoshouji.lua";
constexpr const char* kManorUpgrade = "caipu/zhuangyuanshengji.lua";
// Field 3 has 4 of 10 ready, so the harvest step has something to take.
constexpr const char* kReadyField = R"({"result":{"status":1,"zhuangyuan":{"zhuanyuan_num_level":1,
    "zhuanyuan_sudu_level":1,"3":{"num":4,"nummax":10,"dtime":2,"dtimemax":300}}}})";

class MapGuides : public MapGuideFixture {
protected:
    ZhuangYuanLayer* manor() const { return hub->getZhuangYuanLayer(); }
    // Guide 10002 or 10006 followed until the manor has opened (its fields as the answer says).
    void openManor(int level, const char* answer = kReadyField) {
        // Map guide ids are 10000 plus the level, so level 2 gives 10002. Step 2 waits for the
        // manor's data, and the manor's opening moves the guide to step 3 without a tap. A failed
        // check here returns from this helper only; the calling test goes on.
        showMap(level);
        ASSERT_TRUE(at(10000 + level, 1));
        follow();
        ASSERT_TRUE(at(10000 + level, 2));
        answerLast(kManorData, answer);
        run(1.5f);
        ASSERT_NE(manor(), nullptr);
        ASSERT_TRUE(at(10000 + level, 3)) << "the manor reported its opening";
    }
};

// The walk grants 5 stamina and the level costs 5. Ten under the cap the two cancel out; at the
// cap the grant adds nothing, so 5 are gone in the end.
TEST_F(MapGuides, LevelOnesEntryGrantsFiveStaminaOnlyBelowTheCap) {
    const struct {
        const char* what;
        int below;  // stamina under the cap before the walk
        int spent;  // what the walk costs in the end
    } cases[] = {{"below the cap", 10, 0}, {"at the cap", 0, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first round stored this key, and the guide would not start a second time with it
        // set.
        plantInt("mapGuide_1", 0);
        // setTiLi adds its argument, so this is the distance from the present value to the wanted
        // one: the stamina ends at the cap less c.below.
        user().setTiLi(UserData::kTiliMax - user().getTiLi() - c.below);
        const int stamina = user().getTiLi();
        showMap(1);
        ASSERT_TRUE(at(10001, 1));
        EXPECT_TRUE(dialogShows(4));
        follow();
        ASSERT_TRUE(at(10001, 2)) << "the level's marker";
        auto* copy = dynamic_cast<engine::ui::Widget*>(overlay()->getChildByTag(GuideManage::kTagRaised));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getLocalZOrder(), 13);
        engine::ui::Widget* marker = engine::ui::seekWidgetByName(hub->getGameMenu(), "Image_yigk1_0");
        EXPECT_EQ(copy->getPosition(), ::guide::worldPosition(marker));
        follow(1);
        // Step 3 takes no tap: it waits for the entry page, and the second given to follow()
        // covers the page's opening.
        ASSERT_TRUE(at(10001, 4)) << "the entry page opened";
        EXPECT_EQ(hub->getPauseLayer()->getIndex(), 14);
        follow();
        EXPECT_TRUE(screen->isVisible()) << "the level entered";
        EXPECT_EQ(user().getTiLi(), stamina - c.spent);
        EXPECT_EQ(store().getInt("YinDaoNum", 0), 1);
        // Not compared with -1, since the level just entered may have started a guide of its own;
        // clear() then gives the next round an idle manager.
        EXPECT_NE(guide().getGuidelevel(), 10001);
        guide().clear();
    }
}

TEST_F(MapGuides, TheManorGuideHarvestsClosesTheManorAndWalksIntoLevelTwo) {
    openManor(2);
    EXPECT_TRUE(dialogShows(4));
    const int before = user().getCailiaoData()[3].num;
    follow();
    ASSERT_TRUE(at(10002, 4));
    // The answer brings 4 of ingredient 3 and empties the field. The guide moves on when the
    // harvest effects have ended, not on the answer itself, hence the 3 s that follow.
    answerLast(kCollect, R"({"result":{"status":1,"cailiaonum":{"3":4},"zhuangyuan":{"3":{"num":0}}}})");
    run(3);
    ASSERT_TRUE(at(10002, 5)) << "every harvest effect ended";
    EXPECT_EQ(user().getCailiaoData()[3].num, before + 4);
    follow();
    ASSERT_TRUE(at(10002, 6));
    EXPECT_EQ(guide().getFinger()->getRotation(), 180);
    follow();
    ASSERT_TRUE(at(10002, 7));
    EXPECT_EQ(manor(), nullptr) << "the manor left the hub and the hub forgot it";
    follow(1);
    ASSERT_TRUE(at(10002, 9));
    follow();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(user().getDangQianGuan(), 2);
    EXPECT_EQ(store().getInt("YinDaoNum", 0), 4);
}

TEST_F(MapGuides, TheManorUpgradeGuideAdvancesOnEveryAnswerFailedOnesToo) {
    openManor(6);
    follow();
    ASSERT_TRUE(at(10006, 4));
    EXPECT_TRUE(engine::ui::seekWidgetByName(manor(), "Panel_86")->isVisible());
    follow();
    ASSERT_TRUE(at(10006, 5));
    ASSERT_EQ(requestsTo(kManorUpgrade).size(), 1u);
    EXPECT_EQ(lastBody(kManorUpgrade), "userID=42&sjtype=1");
    // The first upgrade's answer is lost and the second is refused, so both ways to fail are tried
    // in one run. Neither may stall the guide: step 5 goes to 6, and step 7 is the last, so the
    // refusal ends it.
    failLast(kManorUpgrade);
    ASSERT_TRUE(at(10006, 6)) << "a lost answer moves on";
    follow();
    ASSERT_TRUE(at(10006, 7));
    EXPECT_EQ(lastBody(kManorUpgrade), "userID=42&sjtype=2");
    answerLast(kManorUpgrade, R"({"result":{"status":0,"message":"拒绝"}})");
    EXPECT_TRUE(playerIsFree()) << "a refusal moves on to the end";
    EXPECT_EQ(manor()->getParent(), hub) << "the manor stays open";
}

TEST_F(MapGuides, AShortageAtTheManorUpgradeGuidesStepOpensNoOfferOverTheGuide) {
    openManor(6);
    follow();
    ASSERT_TRUE(at(10006, 4));
    // The money goes only once step 4 is reached, so the guide starts as usual and the shortage
    // meets its very next tap.
    user().setJinBi(0);
    user().setZuanShi(0);
    EXPECT_NE(user().getNumJinBi(), 0) << "the quantity upgrade is priced in coins";
    follow();
    run(0.5f);
    EXPECT_EQ(hub->getChildByName("jinbiLayer"), nullptr) << "no coin top-up over the guide's step";
    EXPECT_EQ(hub->getChildByName("libaoLayer"), nullptr);
    EXPECT_TRUE(playerIsFree()) << "the upgrade's answer cannot come: the guide ends";
    ASSERT_EQ(manor()->getParent(), hub) << "the manor stays open";
    // The guide gone, the player's own tap on the same upgrade brings its offer.
    support::LevelPlayer::tap(engine::ui::seekWidgetByName(manor(), "Button_scshengji"));
    run(0.5f);
    EXPECT_NE(hub->getChildByName("jinbiLayer"), nullptr) << "the coin top-up for the player's own tap";
    // Nor does a diamond shortage's offer open while any guide runs.
    hub->removeChildByName("jinbiLayer");
    // Guide 10006 has been marked by now, so this showing brings the map back without a guide
    // before 10010 is started.
    showMap(6);
    plantInt("mapGuide_10", 0);
    showMap(10);
    ASSERT_TRUE(at(10010, 1));
    hub->createLiBao(kDiamondsShortOffer);
    EXPECT_EQ(hub->getChildByName("libaoLayer"), nullptr);
}

TEST_F(MapGuides, EveryWaitingStepLetsThePlayerGoWhenItsEventCannotCome) {
    const struct {
        const char* what;
        std::function<void()> drive;
    } cases[] = {
        {"the manor's data fail", [this] {
             showMap(2);
             follow();
             failLast(kManorData);
         }},
        {"nothing to harvest", [this] {
             // With num at 0 the tap finds nothing to harvest, so this case ends at the tap and
             // gives no answer to a collect request.
             openManor(2, R"({"result":{"status":1,"zhuangyuan":{"3":{"num":0,"nummax":10}}}})");
             follow();
         }},
        {"the harvest refused", [this] {
             openManor(2);
             follow();
             answerLast(kCollect, R"({"result":{"status":0,"message":"拒绝"}})");
         }},
        {"the harvest unreadable", [this] {
             openManor(2);
             follow();
             answerLast(kCollect, "not json");
         }},
        {"the manor upgrade unaffordable", [this] {
             openManor(6);
             follow();
             user().setJinBi(0);
             user().setZuanShi(0);
             follow();
         }},
    };
    // The rounds share one hub and one store. Each drive marks a map guide and one empties the
    // purse, so keys and money are set again before every round.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int level : {2, 6}) plantInt("mapGuide_" + std::to_string(level), 0);
        user().setJinBi(100000);
        user().setZuanShi(10000);
        c.drive();
        run(0.5f);
        EXPECT_TRUE(playerIsFree());
        EXPECT_FALSE(LevelHub::current()->getGamePause() && !screen->isVisible() && overlay()) << "nothing left paused under a shade";
        // A case can leave the manor open. It is taken off the hub and forgotten there, or
        // openManor() in the next round could pass its null check on the old manor.
        if (ZhuangYuanLayer* open = manor()) {
            open->removeFromParent();
            NavigationHub::current()->forgetZhuangYuan();
        }
    }
}

TEST_F(MapGuides, TheEntryPagePopupRunsOnceThenMarksItselfDone) {
    showMap(30);
    // Showing the map at level 30 may start a map guide; it is cleared so that 1015 meets an idle
    // manager.
    guide().clear();
    GameMenu* map = hub->getGameMenu();
    engine::ui::Widget* marker = engine::ui::seekWidgetByName(map, "Image_yigk1_14");
    map->guankaCallBack(engine::ui::seekWidgetByName(marker, "Image_yigk01"), engine::ui::TouchEventType::Ended);
    // Step 1 waits for the page and passes by itself within the next second; the player taps only
    // at steps 2 and 3.
    ASSERT_TRUE(at(1015, 1));
    run(1);
    ASSERT_TRUE(at(1015, 2)) << "the page finished opening";
    follow();
    ASSERT_TRUE(at(1015, 3));
    EXPECT_EQ(overlay()->getTouchRect().size, engine::Director::getInstance()->getVisibleSize()) << "a tap anywhere";
    follow();
    EXPECT_TRUE(playerIsFree());
    EXPECT_EQ(store().getInt("normalGuide_1015", 0), 1);
    map->guankaCallBack(engine::ui::seekWidgetByName(marker, "Image_yigk01"), engine::ui::TouchEventType::Ended);
    EXPECT_EQ(guide().getGuidelevel(), -1) << "opened again: no popup";
}

}  // namespace
}  // namespace tutorial::testing
