// The manor screen on the hub: the hub keeps it until it closes and redraws it every second,
// the clock tick fills the fields and sets the map's manor dot, a collection credits what the
// server answered and flies icons by amount, and an upgrade charges the prices held before its
// answer (nothing on a failure or a refusal).
#include "engine/ui/widgets/Text.h"
#include "game/map/GameMenu.h"
#include "game/shell/Guide.h"
#include "game/shell/NavigationHub.h"
#include "game/shell/Words.h"
#include "game/shell/UserData.h"
#include "game/storage/ZhuangYuanLayer.h"
#include "tests/storage/StorageFixture.h"
#include "tests/support/ModelEdit.h"

namespace {

// Drives the manor screen with the hub running: the manor is opened through the navigation hub,
// its buttons are tapped, and the recorded requests are answered or failed by hand. Field state
// reaches the model in two ways, loaded directly as JSON before a step or carried in a server's
// answer. The screen's labels, the map's dot and the balances are then compared with that model.
// Time passes only through stepFrames, 60 frames to a second, and the second tick runs only in the
// cases that call scheduleUpdateTime.
constexpr const char* kCollect = "caipu/cailiaoshouji.lua";
constexpr const char* kUpgrade = "caipu/zhuangyuanshengji.lua";

class ManorScreen : public StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        user().setGuanKaTh(2);  // fields 3, 4 and 5 shown
    }
    // Takes the same shape as the "zhuangyuan" object in the server's answers: fields keyed by id,
    // and the two upgrade levels by name.
    static void loadManor(const std::string& json) { testsupport::loadManor(user(), json); }
    // Returns the hub's own pointer, which is null while no manor is open. A caller must not use
    // it after the close button has been tapped and a frame has run.
    ZhuangYuanLayer* open() {
        NavigationHub::current()->toZhuangYuan();
        stepFrames(30);
        return hub->getZhuangYuanLayer();
    }
    // Looks for the label inside the row's panel, not in the whole screen. Both must exist, as the
    // result is used unchecked.
    static std::string rowText(ZhuangYuanLayer* manor, int row, const char* label) {
        auto* panel = engine::ui::seekWidgetByName(manor, "Panel_sjsc0" + std::to_string(row));
        return engine::ui::seekWidget<engine::ui::Text>(panel, label)->getString();
    }
    static void setReady(int id, int num) { testsupport::setManorReady(user(), id, num); }
};

TEST_F(ManorScreen, TheHubKeepsTheManorUntilItClosesAndRedrawsItEachSecond) {
    // One item short of full with 2 seconds to go, so the fill falls inside the frames stepped
    // below.
    loadManor(R"({"3":{"num":9,"nummax":10,"dtime":2,"dtimemax":300}})");
    hub->scheduleUpdateTime();
    ZhuangYuanLayer* manor = open();
    ASSERT_NE(manor, nullptr);
    EXPECT_EQ(manor->getParent(), hub);
    EXPECT_EQ(manor->getLocalZOrder(), 5);
    // Level 2 shows these three fields. Rows follow this order, so row 1 is field 3 and the fourth
    // row stays hidden.
    EXPECT_EQ(manor->getShownIds(), (std::vector<int>{3, 4, 8}));
    EXPECT_FALSE(engine::ui::seekWidgetByName(manor, "Panel_sjsc04")->isVisible());
    EXPECT_EQ(rowText(manor, 1, "Label_scl01"), "9/10");

    stepFrames(2 * 60 + 5);
    EXPECT_EQ(user().getZhuangYuan()[3].num, 10) << "the tick fills the field to its capacity";
    EXPECT_EQ(user().getZhuangYuan()[3].dtime, 0) << "a full field stops";
    EXPECT_EQ(rowText(manor, 1, "Label_scl01"), "10/10") << "redrawn by the tick";
    // Five more seconds of ticks must not push the field past its capacity.
    stepFrames(5 * 60);
    EXPECT_EQ(user().getZhuangYuan()[3].num, 10);

    NavigationHub::current()->toZhuangYuan();
    EXPECT_EQ(hub->getZhuangYuanLayer(), manor) << "kept while open";
    // The close button is looked up under this image, so the tap lands on the one belonging to
    // this panel.
    tapNamed(engine::ui::seekWidgetByName(manor, "Image_shjouji01"), "Button_guanbi");
    // The hub lets go of the layer by the next frame, and only then is its pointer checked.
    stepFrames(1);
    EXPECT_EQ(hub->getZhuangYuanLayer(), nullptr);
    EXPECT_NE(open(), nullptr) << "the next visit builds it again";
}

TEST_F(ManorScreen, TheMapsManorDotShowsWhenEveryShownFieldIsFull) {
    hub->init_ziyuan(9);
    hub->toGameMenu();
    hub->scheduleUpdateTime();
    // Of the three fields shown at level 2, two are full and field 8 lacks one item, which alone
    // must keep the dot hidden.
    loadManor(R"({"3":{"num":10,"nummax":10,"dtime":0,"dtimemax":300},"4":{"num":10,"nummax":10,"dtime":0,"dtimemax":300},
        "8":{"num":9,"nummax":10,"dtime":0,"dtimemax":300}})");
    // Just over a second, so at least one tick has run. The manor itself is never opened here: the
    // tick sets the dot on the map.
    stepFrames(65);
    auto* dot = engine::ui::seekWidgetByName(engine::ui::seekWidgetByName(hub->getGameMenu(), "Image_sc011"), "Image_th01");
    EXPECT_FALSE(dot->isVisible());
    setReady(8, 10);
    stepFrames(65);
    EXPECT_TRUE(dot->isVisible());
}

TEST_F(ManorScreen, ACollectionCreditsTheAnswerAndFliesIconsByAmount) {
    // Something must be ready, or the tap ends in the "nothing to collect" bubble.
    setReady(3, 4);
    ZhuangYuanLayer* manor = open();
    const int before[] = {user().getCailiaoData()[3].num, user().getCailiaoData()[4].num, user().getCailiaoData()[8].num};
    tapNamed(manor, "Button_sjsj02");
    ASSERT_EQ(requestsTo(kCollect).size(), 1u);
    EXPECT_EQ(lastBody(kCollect), "userID=42&level=" + std::to_string(user().getGuanKaTh()));
    // The amounts credited are the ones listed here, also for fields 4 and 8, which were not made
    // ready on this side.
    answerLast(kCollect, R"({"result":{"status":1,"message":"ok","cailiaonum":{"3":4,"4":12,"8":40},
        "zhuangyuan":{"3":{"num":0,"dtime":300},"4":{"num":0},"8":{"num":0}}}})");
    EXPECT_EQ(user().getCailiaoData()[3].num, before[0] + 4);
    EXPECT_EQ(user().getCailiaoData()[4].num, before[1] + 12);
    EXPECT_EQ(user().getCailiaoData()[8].num, before[2] + 40);
    EXPECT_EQ(user().getZhuangYuan()[3].num, 0) << "the answer's state is loaded";
    // By the rule for flown icons, 4 items give 1 icon, 12 give 2 and 40 give 5: 8 in the air.
    EXPECT_EQ(manor->getFlyingIcons(), 1 + 2 + 5);
    tapNamed(manor, "Button_sjsj02");
    EXPECT_EQ(requestsTo(kCollect).size(), 1u) << "touches are blocked during the effect";
    // Long enough for the 8 icons to land, which ends the effect and gives the touches back.
    stepFrames(3 * 60);
    EXPECT_EQ(manor->getFlyingIcons(), 0);
    tapNamed(manor, "Button_sjsj02");
    EXPECT_EQ(bubbles().back(), "没有可以收获的食材") << "touches are back; nothing left to collect";
}

TEST_F(ManorScreen, AHarvestTheServerBookedIsCreditedOnceThroughItsChanges) {
    setReady(3, 4);
    ZhuangYuanLayer* manor = open();
    const int before = user().getCailiaoData()[3].num;
    tapNamed(manor, "Button_sjsj02");
    // The same 4 items appear twice, as a yield and as a booked change. The stock must rise by 4,
    // not by 8.
    answerLast(kCollect, R"({"result":{"status":1,"cailiaonum":{"3":4},"zhuangyuan":{"3":{"num":0}},
        "changes":[{"id":31,"group":"cailiao","key":"3","delta":4}]}})");
    EXPECT_EQ(user().getCailiaoData()[3].num, before + 4) << "once, not by both the yields and the change";
}

TEST_F(ManorScreen, ARefusedOrFailedCollectionCreditsNothing) {
    setReady(3, 4);
    ZhuangYuanLayer* manor = open();
    const int before = user().getCailiaoData()[3].num;
    tapNamed(manor, "Button_sjsj02");
    // The refusal still lists a yield: the status decides, not the presence of amounts.
    answerLast(kCollect, R"({"result":{"status":0,"message":"稍后再来","cailiaonum":{"3":4}}})");
    EXPECT_EQ(user().getCailiaoData()[3].num, before);
    EXPECT_EQ(bubbles().back(), "稍后再来");

    stepFrames(70);  // one bubble a second
    tapNamed(manor, "Button_sjsj02");
    failLast(kCollect);
    EXPECT_EQ(user().getCailiaoData()[3].num, before);
    EXPECT_EQ(bubbles().back(), "连接超时，请检查网络");
    stepFrames(70);
    tapNamed(manor, "Button_sjsj02");
    // Refused, failed and this one. The count reaches 3 only if the block was lifted after the
    // refusal as well.
    EXPECT_EQ(requestsTo(kCollect).size(), 3u) << "the touch block is lifted after a failure";
}

TEST_F(ManorScreen, AnUpgradeChargesThePricesHeldBeforeItsAnswer) {
    user().setGuanKaTh(6);
    user().setJinBi(10000);
    user().setZuanShi(100);
    ZhuangYuanLayer* manor = open();
    // Both prices are read before any answer, because an accepted upgrade loads the new level and
    // with it the next price. Charging after that load would take the wrong amount.
    const int coinPrice = user().getNumJinBi();
    const int diamondPrice = user().getNumZuanShi();
    // With a price of 0 the "nothing charged" checks below would prove nothing.
    ASSERT_GT(coinPrice, 0);
    tapNamed(manor, "Button_sjsj01");
    tapNamed(manor, "Button_scshengji");
    EXPECT_EQ(lastBody(kUpgrade), "userID=42&sjtype=1");
    failLast(kUpgrade);
    EXPECT_EQ(user().getJinBi(), 10000) << "nothing on a failure";
    EXPECT_EQ(user().getZuanShi(), 100);

    tapNamed(manor, "Button_scshengji");
    answerLast(kUpgrade, R"({"result":{"status":0,"message":"no"}})");
    EXPECT_EQ(user().getJinBi(), 10000) << "nothing on a refusal";

    tapNamed(manor, "Button_scshengji");
    // The answer holds both levels, and only the capacity level has gone up.
    answerLast(kUpgrade, R"({"result":{"status":1,"zhuangyuan":{"zhuanyuan_num_level":2,"zhuanyuan_sudu_level":1}}})");
    EXPECT_EQ(user().getJinBi(), 10000 - coinPrice);
    EXPECT_EQ(user().getZuanShi(), 100 - diamondPrice);
    EXPECT_EQ(user().getZYNumLevel(), 2);
    EXPECT_GT(user().getNumJinBi(), coinPrice) << "the next price comes with the new level";

    // Read after the first upgrade, so the final sum is the start minus both prices paid.
    const int speedCoins = user().getSuduJinBi();
    tapNamed(manor, "Button_sdshengji");
    EXPECT_EQ(lastBody(kUpgrade), "userID=42&sjtype=2");
    // Status 2 is accepted just like status 1: the speed price is charged.
    answerLast(kUpgrade, R"({"result":{"status":2,"zhuangyuan":{"zhuanyuan_num_level":2,"zhuanyuan_sudu_level":2}}})");
    EXPECT_EQ(user().getJinBi(), 10000 - coinPrice - speedCoins);
}

TEST_F(ManorScreen, UpgradeGatesAskForMoneyOrStopAtTheTop) {
    user().setGuanKaTh(6);
    ZhuangYuanLayer* manor = open();
    tapNamed(manor, "Button_sjsj01");
    // Emptied after the upgrade panel is open: the gate looks at the coins held at the moment of
    // the tap.
    user().setJinBi(0);
    tapNamed(manor, "Button_scshengji");
    const engine::Node* coinTopUp = hub->getChildByName("jinbiLayer");
    ASSERT_NE(coinTopUp, nullptr) << "the coin top-up";
    EXPECT_EQ(coinTopUp->getLocalZOrder(), GameScene::kZCoinTopUp);
    EXPECT_EQ(bubbles().back(), words::text("jinbibuzu")) << "with its bubble";
    hub->removeChildByName("jinbiLayer");
    stepFrames(61);
    // The coins are still 0, yet the bubble names the full level: the top is checked before the
    // price.
    loadManor(R"({"zhuanyuan_num_level":15,"zhuanyuan_sudu_level":1})");
    tapNamed(manor, "Button_scshengji");
    EXPECT_EQ(bubbles().back(), "等级已满");
    EXPECT_TRUE(requestsTo(kUpgrade).empty());
}

// A tutorial manager that runs one guide and counts its advances.
class CountingGuide final : public Guide {
public:
    // Registers itself as the current guide, and the destructor takes it back out, so no pointer
    // to a dead local object is left behind. It has to be constructed before the screen it should
    // observe.
    explicit CountingGuide(int id) : m_id(id) { Guide::setCurrent(this); }
    ~CountingGuide() override { Guide::forget(this); }
    void beginGuide(int) override {}
    void mapGuide(int) override {}
    // Counts plain advances only; the conditional nextGuideIf does nothing here.
    void nextGuide() override { ++advances; }
    void nextGuideIf(int, int) override {}
    void endGuideIf(int, int) override {}
    void clear() override {}
    int getGuidelevel() const override { return m_id; }
    int getStep() const override { return 1; }
    bool isActive() const override { return true; }
    void setActive(bool) override {}
    int getShiCaiID() const override { return 0; }
    void setShiCaiID(int) override {}
    int advances = 0;

private:
    int m_id;
};

TEST_F(ManorScreen, TheManorGuidesAdvanceWhenItOpensAndWhenACollectionEnds) {
    // Guides 10002 and 10006 advance once on opening and once after the collection, 2 in all,
    // while 10010 stays at 0 through the same steps.
    for (const int id : {10002, 10006, 10010}) {
        CountingGuide guide(id);
        user().setGameYinDao(true);
        // Needed on every pass, since the previous answer set the field back to 0.
        setReady(3, 1);
        ZhuangYuanLayer* manor = open();
        const int expected = id == 10010 ? 0 : 1;
        EXPECT_EQ(guide.advances, expected) << "opened, guide " << id;
        tapNamed(manor, "Button_sjsj02");
        answerLast(kCollect, R"({"result":{"status":1,"cailiaonum":{"3":1},"zhuangyuan":{"3":{"num":0}}}})");
        stepFrames(3 * 60);
        EXPECT_EQ(guide.advances, 2 * expected) << "collected, guide " << id;
        // The hub keeps an open manor, so without closing it the next pass would get the same one
        // back and nothing would count as opening.
        tapNamed(engine::ui::seekWidgetByName(manor, "Image_shjouji01"), "Button_guanbi");
        stepFrames(1);
    }
}

}  // namespace
