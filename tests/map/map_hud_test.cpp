// The map's head-up display: the counters and red dots every frame, the gates of its buttons,
// the finished-upgrade mark, the manor and chest buttons' level gates and the manor answer,
// the seven-day request of a new player, the hub's stamina countdown on the map, the Back key.
#include "tests/support/CountingStore.h"
#include "tests/support/ModelEdit.h"
#include "engine/services/JavaBridge.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/shell/GameTools.h"
#include "tests/map/MapFixture.h"

namespace {

using support::ScriptedReply;

constexpr const char* kManorPath = "/zrelease/user/shoucaiData.lua";
constexpr const char* kQiTianPath = "/zrelease/user/qitiandenglu.lua";

// Fixture that reads the map's labels and dots by widget name and presses buttons through the
// map's callback. The tests change the player model directly and then step a frame, show the map
// again or hand it an answer, depending on which of these is meant to carry the change to the
// screen.
class MapHud : public MapFixture {
protected:
    std::string atlas(const std::string& name) const {
        return dynamic_cast<engine::ui::TextAtlas*>(widget(name))->getString();
    }
    std::string text(const std::string& name) const { return dynamic_cast<engine::ui::Text*>(widget(name))->getString(); }
    bool shown(const std::string& name) const { return widget(name)->isVisible(); }
    // The name Image_th01 is used under many buttons, so the search has to start from the parent.
    bool dotShown(const std::string& parent) const { return widgetIn(parent, "Image_th01")->isVisible(); }
    // Steps no frame; a test that waits for a request or a bubble gate does so itself.
    void tap(const std::string& name) {
        touchEnded([this](engine::Ref* s, auto t) { map()->buttonCallBack(s, t); }, widget(name));
    }
};

TEST_F(MapHud, MapFramesReadNothingFromTheStore) {
    runHub();
    showMap();
    user().setJinBi(321);
    // The store is swapped only after the map is up, so reads made while loading do not count. The
    // raw pointer is taken before ownership moves to setInstance, and it stays usable as long as
    // that store is the installed one.
    auto counting = std::make_unique<testsupport::CountingStore>();
    const testsupport::CountingStore* store = counting.get();
    engine::KeyValueStore::setInstance(std::move(counting));
    stepFrames(130);  // two seconds: the hub's clock ticks run as well
    EXPECT_EQ(store->reads, 0);
    // The gold counter still shows 321, so the frames did draw from the model and not merely do
    // nothing.
    EXPECT_EQ(atlas("AtlasLabel_jinbi"), "321");
}

TEST_F(MapHud, CountersAndDotsFollowTheModelEveryFrame) {
    runHub();
    showMap();
    user().setJinBi(1234);
    user().setZuanShi(56);
    // Changes the points and passes the time back unchanged.
    user().setStamina({17, user().getTiLiBuZu()});
    user().setVIPLevel(3);
    user().setIsEmail(true);
    // This switch works the other way round from the mail flag: 1, already signed in, hides the
    // seven-day dot and 0 shows it. The second half flips both, so a dot that stayed as first set
    // would fail.
    testsupport::editSwitches(user(), [](ServerSwitches& s) { s.qiTianQianDaoState = 1; });
    stepFrames(1);
    EXPECT_EQ(atlas("AtlasLabel_jinbi"), "1234");
    EXPECT_EQ(atlas("AtlasLabel_zuanshi"), "56");
    EXPECT_EQ(atlas("AtlasLabel_tili"), "17:30");
    EXPECT_EQ(text("Label_vipcd03"), "3");
    EXPECT_TRUE(dotShown("Image_menu_6"));
    EXPECT_FALSE(dotShown("Image_hdtp01"));
    user().setIsEmail(false);
    testsupport::editSwitches(user(), [](ServerSwitches& s) { s.qiTianQianDaoState = 0; });
    stepFrames(1);
    EXPECT_FALSE(dotShown("Image_menu_6"));
    EXPECT_TRUE(dotShown("Image_hdtp01"));
}

TEST_F(MapHud, GatesFollowLevelSwitchesAndFlags) {
    runHub();
    user().setGuanKaTh(2);
    testsupport::editSwitches(user(), [](ServerSwitches& s) {
        s.channelState = 0;
        s.xiaZaiState = 2;
    });
    showMap();
    EXPECT_FALSE(shown("Image_vipcd01"));
    EXPECT_FALSE(shown("Button_menu_1"));
    // The upgrade button's container goes with it, so no empty frame is left on the map.
    EXPECT_FALSE(widget("Button_menu_1")->getParent()->isVisible());
    EXPECT_FALSE(shown("Button_hd88"));
    EXPECT_TRUE(shown("Button_hd99"));
    EXPECT_EQ(dynamic_cast<engine::ui::Button*>(widget("Button_hd99"))->getTextureNormal().getName(),
              "fenxiang/xinyoushiwan2.png");
    EXPECT_FALSE(shown("Panel_touche"));

    struct Case {
        int frontier, channel, review;
        bool festival, loggedIn, newPlayer;
        bool upgrades, festivalButton, sevenDay, slots;
    };
    // Read column by column, the rows give the rules: upgrades need frontier 3, the festival
    // button needs channel 1 and a festival, the seven-day button needs channel 1, a login and a
    // new player, and the slots button needs review 0. Each row turns off one condition, so a
    // failure points at its gate.
    const Case cases[] = {
        {2, 1, 0, true, true, true, false, true, true, true},
        {3, 1, 1, true, true, true, true, true, true, false},
        {3, 0, 0, true, true, true, true, false, false, true},
        {9, 1, 0, false, true, true, true, false, true, true},
        {9, 1, 0, true, false, true, true, true, false, true},
        {9, 1, 0, true, true, false, true, true, false, true},
    };
    for (const Case& c : cases) {
        user().setGuanKaTh(c.frontier);
        testsupport::editSwitches(user(), [&](ServerSwitches& s) {
            s.channelState = c.channel;
            s.reviewState = c.review;
            s.isJieRi = c.festival;
            s.isNewPlayer = c.newPlayer;
        });
        user().setIsDengLu(c.loggedIn);
        // Shows the map afresh once all the conditions are set, so the gates are judged on this
        // row alone.
        showMapAgain();
        SCOPED_TRACE(testing::Message() << "frontier " << c.frontier << " channel " << c.channel << " review "
                                        << c.review << " festival " << c.festival << " logged in " << c.loggedIn
                                        << " new " << c.newPlayer);
        EXPECT_EQ(shown("Button_menu_1"), c.upgrades);
        EXPECT_EQ(shown("Button_hd02"), c.festivalButton);
        EXPECT_EQ(shown("Button_hd04"), c.sevenDay);
        EXPECT_EQ(shown("Button_hd08"), c.slots);
    }
}

TEST_F(MapHud, FinishedUpgradeShowsTheMark) {
    runHub();
    user().setGuanKaTh(5);
    const int now = GameTools::secondNow();
    // An upgrade of 500 seconds begun 100 seconds ago is unfinished; begun 600 seconds ago, as
    // below, it ended 100 seconds ago.
    ASSERT_TRUE(user().startShengJi(5, 0, now - 100, 500));
    showMap();
    EXPECT_FALSE(widgetIn("Button_menu_1", "Image_110")->isVisible()) << "400 s still to go";
    // Sets the index back before the second start, which must be accepted for the rest to mean
    // anything.
    user().setShengJiIndex(5, 0);
    ASSERT_TRUE(user().startShengJi(5, 0, now - 600, 500));
    showMapAgain();
    EXPECT_TRUE(widgetIn("Button_menu_1", "Image_110")->isVisible());
    EXPECT_GT(widgetIn("Button_menu_1", "Image_110")->getNumberOfRunningActions(), 0u) << "it pulses";
}

TEST_F(MapHud, ManorButtonAsksFromLevelTwoAndLoadsOnlyAnAcceptedAnswer) {
    runHub();
    user().setUserID(31);
    user().setGuanKaTh(1);
    showMap();
    tap("Button_sc011");
    EXPECT_EQ(bubbles(), std::vector<std::string>{words("dierguankaiqi")});
    // Gives a request time to reach the server, so that finding none is proof that level 1 sends
    // none.
    settle(0.1);
    EXPECT_TRUE(requestsTo(kManorPath).empty());

    user().setGuanKaTh(2);
    // Remembers the amount before the refused answer, which carries a 7 that must not be loaded.
    // Entry 3 here is the one under key "3" in the answer.
    const int ready = user().getZhuangYuan()[3].num;
    server.script(kManorPath, ScriptedReply::json(R"({"result":{"status":0,"zhuangyuan":{"3":{"num":7}}}})"));
    tap("Button_sc011");
    ASSERT_TRUE(stepUntil([this] { return answers() >= 2; }));
    ASSERT_EQ(requestsTo(kManorPath).size(), 1u);
    EXPECT_EQ(requestsTo(kManorPath)[0].body, "userID=31");
    EXPECT_EQ(user().getZhuangYuan()[3].num, ready) << "a refused answer loads nothing";

    server.script(kManorPath, ScriptedReply::json(R"({"result":{"status":1,"zhuangyuan":{"3":{"num":7}}}})"));
    tap("Button_sc011");
    ASSERT_TRUE(stepUntil([this] { return answers() >= 3; }));
    EXPECT_EQ(user().getZhuangYuan()[3].num, 7);
}

TEST_F(MapHud, ChestButtonSaysWhenItOpens) {
    runHub();
    user().setGuanKaTh(9);
    showMap();
    tap("Button_cdbx01");
    EXPECT_EQ(bubbles(), std::vector<std::string>{words("dishiguankaiqi")});
    // With the gate still closed a second bubble would be held back, and the unchanged count below
    // would prove nothing.
    waitForBubbleGate();
    user().setGuanKaTh(10);
    tap("Button_cdbx01");
    EXPECT_EQ(bubbles().size(), 1u);
}

TEST_F(MapHud, NewPlayerAsksForTheSevenDayStateOnce) {
    server.script(kQiTianPath, ScriptedReply::json(R"({"result":{"status":1,"qitiandenglucishu":2,"shifouqiandao":0}})"));
    runHub();
    user().setUserID(8);
    // Set after runHub, which loads the model, and before the first showing, which looks at it.
    testsupport::editSwitches(user(), [](ServerSwitches& s) { s.isNewPlayer = true; });
    showMap();
    showMapAgain();
    ASSERT_TRUE(stepUntil([this] { return answers() >= 2; }));
    // Leaves room for a second request from the second showing to arrive before they are counted.
    settle(0.1);
    ASSERT_EQ(requestsTo(kQiTianPath).size(), 1u);
    EXPECT_EQ(requestsTo(kQiTianPath)[0].field("userID"), "8");
    EXPECT_EQ(requestsTo(kQiTianPath)[0].field("qiandao_id"), "1");
}

// Calls the answer's handler directly and steps no frame in between, because each frame sets the
// dot again from the model and would hide what the handler did.
TEST_F(MapHud, SevenDayAnswerSetsTheDotUntilTheNextFrame) {
    runHub();
    showMap();
    struct Case {
        const char* body;
        bool before, after;
    };
    // Where a change is expected, before is the opposite of after. Not yet signed in (0) lights
    // the dot and signed in (1) puts it out, even if the day count is absent. A day count of 7, a
    // refusal or a "0" sent as text does not light it, and an answer without the sign-in member
    // leaves a lit dot alone.
    const Case cases[] = {
        {R"({"result":{"status":1,"qitiandenglucishu":3,"shifouqiandao":0}})", false, true},
        {R"({"result":{"status":1,"qitiandenglucishu":3,"shifouqiandao":1}})", true, false},
        {R"({"result":{"status":1,"shifouqiandao":0}})", false, true},
        {R"({"result":{"status":1,"qitiandenglucishu":7,"shifouqiandao":0}})", false, false},
        {R"({"result":{"status":1,"qitiandenglucishu":3}})", true, true},
        {R"({"result":{"status":0,"qitiandenglucishu":3,"shifouqiandao":0}})", false, false},
        {R"({"result":{"status":1,"qitiandenglucishu":3,"shifouqiandao":"0"}})", false, false},
    };
    for (const Case& c : cases) {
        widgetIn("Image_hdtp01", "Image_th01")->setVisible(c.before);
        map()->HttpResponseQianDaoZhuangTai(NetState::Success, c.body);
        EXPECT_EQ(dotShown("Image_hdtp01"), c.after) << c.body;
    }
    widgetIn("Image_hdtp01", "Image_th01")->setVisible(false);
    // The body alone would light the dot, as the third case shows, so it is the failed state that
    // stops it.
    map()->HttpResponseQianDaoZhuangTai(NetState::Failed, R"({"result":{"status":1,"shifouqiandao":0}})");
    EXPECT_FALSE(dotShown("Image_hdtp01"));
}

TEST_F(MapHud, StaminaTickShowsTheTimeToTheNextPointOnTheMap) {
    engine::JavaBridge::getInstance()->registerStaticMethod(
        engine::JavaBridge::kSupportClass, "isConnect", "()Z", [](const auto&) { return engine::JavaValue{true}; });
    runHub();
    hub()->init_ziyuan(9);
    showMap();
    EXPECT_FALSE(shown("Label_jiatili"));
    // The second value is the time the wait began. The label shows 08:20, or 500 seconds, after
    // 100 have passed, so a point takes 600 seconds.
    user().setStamina({20, user().getNow() - 100});
    // Drives the hub's clock by hand, so the countdown does not depend on how many frames have
    // run.
    hub()->update(1);
    EXPECT_TRUE(shown("Label_jiatili"));
    EXPECT_EQ(text("Label_jiatili"), "08:20+1");
    // The bridge outlives the test; a leftover isConnect handler would answer for the tests that
    // follow.
    engine::JavaBridge::getInstance()->clear();
}


// Counts calls to the platform's exit method. Back must do nothing while the map is hidden, and
// Menu must do nothing even when it is visible, so the single call can only come from the last
// key.
TEST_F(MapHud, BackKeyOnTheVisibleMapAsksForTheExitPage) {
    int exits = 0;
    engine::JavaBridge::getInstance()->registerStaticMethod("org/pay/SDKPay", "sdkExit", "()V", [&exits](const auto&) {
        ++exits;
        return engine::JavaValue{};
    });
    runHub();
    hub()->init_ziyuan(9);
    director()->key(engine::KeyCode::Back);
    EXPECT_EQ(exits, 0) << "the map is hidden until it is shown";
    showMap();
    director()->key(engine::KeyCode::Menu);
    EXPECT_EQ(exits, 0);
    director()->key(engine::KeyCode::Back);
    EXPECT_EQ(exits, 1);
    // Drops the handler while the counter it refers to still exists.
    engine::JavaBridge::getInstance()->clear();
}

}  // namespace
