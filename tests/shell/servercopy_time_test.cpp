// The time request and its answer, the stamina credit and the daily reset that follow it.
#include "game/hub/GameScene.h"
#include "tests/shell/userdata_fixture.h"

namespace {

using support::ScriptedReply;

class ServerCopyTime : public UserDataFixture {
protected:
    // Loads the model with the time answer scripted as reply.
    void loadWithTime(const ScriptedReply& reply) {
        // The reply is scripted first because loading the model already sends the time request.
        server.script("/zrelease/time_60.lua", reply);
        loadAndSettle();
    }
};

TEST_F(ServerCopyTime, AnswerTable) {
    const int device = static_cast<int>(kStart);
    struct Case {
        const char* body;
        int serverState, now, review, channel, weixin, xiazai;
    };
    // The list holds the time, then the review, channel, weixin and xiazai values. The first four
    // must be numbers: with one missing or given as text the whole answer is dropped, leaving
    // state 1, the device's time and the defaults 0, 1, 0, 0. The fifth is optional, so null there
    // counts as 0 while the rest is kept, and a sixth is ignored. A fraction of a second is cut
    // off.
    const Case cases[] = {
        {R"({"result":[1700000000.75,1,0,1]})", 2, 1700000000, 1, 0, 1, 0},
        {R"({"result":[1700000000,0,1,0,3]})", 2, 1700000000, 0, 1, 0, 3},
        {R"({"result":[1700000000,0,1,0,3,9]})", 2, 1700000000, 0, 1, 0, 3},
        {R"({"result":[1700000000,0,1]})", 1, device, 0, 1, 0, 0},
        {R"({"result":[1700000000,"0",1,0]})", 1, device, 0, 1, 0, 0},
        {R"({"result":[1700000000,0,1,0,null]})", 2, 1700000000, 0, 1, 0, 0},
        {R"({"result":{"status":1}})", 1, device, 0, 1, 0, 0},
        {"<html>busy</html>", 1, device, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // Each row needs a new model, otherwise the state of the previous answer could satisfy
        // this row's checks.
        Singleton<UserData>::destroyInstance();
        loadWithTime(ScriptedReply::json(c.body));
        const UserData& u = user();
        EXPECT_EQ(u.getServerState(), c.serverState) << c.body;
        EXPECT_EQ(u.getNow(), c.now) << c.body;
        EXPECT_EQ(u.getReviewState(), c.review) << c.body;
        EXPECT_EQ(u.getChannelState(), c.channel) << c.body;
        EXPECT_EQ(u.getWeixinstate(), c.weixin) << c.body;
        EXPECT_EQ(u.getXiaZaiState(), c.xiazai) << c.body;
    }
}

TEST_F(ServerCopyTime, AFailedRequestFallsBackToTheDeviceClock) {
    loadWithTime(ScriptedReply::error(502));
    EXPECT_EQ(user().getServerState(), 1);
    EXPECT_EQ(user().getNow(), static_cast<int>(kStart));
    EXPECT_EQ(requestsTo("/zrelease/time_60.lua")[0].body, "");
}

TEST_F(ServerCopyTime, EveryAnswerRestartsTheHubsClockTick) {
    // The hub has to exist before the answer arrives. The scripted answer is a failure, which
    // shows that the tick is restarted even when the server gives no time.
    director()->runWithScene(GameScene::createScene());
    GameScene* hub = GameScene::getGameScene();
    loadWithTime(ScriptedReply::error(500));
    EXPECT_TRUE(hub->isScheduled("updateTime"));
}

TEST_F(ServerCopyTime, AnAnswerBeforeTheStoreIsLoadedTouchesNoStoredValue) {
    store().setInt("tili", 12);
    // The stamp is 6000 seconds old, worth ten stamina points at 600 seconds each. The model is
    // not loaded, so none may be credited, and the daily reset may not write its day either.
    store().setInt("tilibuzu", static_cast<int>(kStart) - 6000);
    server.script("/zrelease/time_60.lua", ScriptedReply::json(R"({"result":[1741608000,0,1,0]})"));
    user().syncTime();
    ASSERT_TRUE(stepUntil([] { return user().getServerState() != 0; }));
    EXPECT_EQ(user().getNow(), static_cast<int>(kStart));
    EXPECT_EQ(store().getInt("tili", 0), 12);
    EXPECT_EQ(store().getInt("days", -1), -1);
}

TEST_F(ServerCopyTime, StaminaCreditTable) {
    struct Case {
        int tili, elapsed, tiliAfter, stampMove;
    };
    // One point is due for each whole 600 seconds. 1250 seconds give two points and move the stamp
    // by 1200, so 50 seconds remain towards the next. From 29 only one of the five periods in 3000
    // seconds fits under the cap of 30. A stamp 300 seconds ahead is tolerated, one 900 seconds
    // ahead is not.
    const Case cases[] = {
        {27, 1250, 29, 1200},  // two points; the part of a period already run still counts
        {29, 3000, 30, 0},     // filled to exactly 30, the stamp stays
        {30, 5000, 30, 0},     // at the cap nothing happens
        {20, 599, 20, 0},
        {20, 600, 21, 600},
        {10, -300, 10, 0},
        {10, -900, 10, -900},  // a stamp a period or more ahead of the clock moves to the clock
    };
    for (const Case& c : cases) {
        Singleton<UserData>::destroyInstance();
        // Both values go into the store before the load, which reads them and credits against the
        // device clock, since the time request fails.
        store().setInt("tili", c.tili);
        store().setInt("tilibuzu", static_cast<int>(kStart) - c.elapsed);
        loadWithTime(ScriptedReply::error(500));
        EXPECT_EQ(user().getTiLi(), c.tiliAfter) << c.tili << " after " << c.elapsed;
        EXPECT_EQ(user().getTiLiBuZu(), static_cast<int>(kStart) - c.elapsed + c.stampMove) << c.tili << " after " << c.elapsed;
        EXPECT_EQ(store().getInt("tili", 0), c.tiliAfter);
    }
}

TEST_F(ServerCopyTime, AServerTimeFarFromTheStampCreditsWithoutOverflow) {
    struct Case {
        int now, stamp, tili, tiliAfter, stampAfter;
    };
    // Both directions exceed a 32-bit int: the first row's difference is below its minimum, and
    // 2147483000 - (-2147483000) is 4294966000. In the last row 7,158,276 periods of 600 seconds
    // move the stamp by 4294965600 to 2147482600, leaving 400 seconds towards the next point.
    const Case cases[] = {
        {-483216001, static_cast<int>(kStart), 10, 10, -483216001},  // the stamp ahead moves to the clock
        {2147483000, -2147483000, 10, 30, -2147483000},               // filled to 30, the stamp stays
        {2147483000, -2147483000, -2147483000, 5, 2147482600},        // 7,158,276 periods credited
    };
    for (const Case& c : cases) {
        Singleton<UserData>::destroyInstance();
        store().setInt("tili", c.tili);
        store().setInt("tilibuzu", c.stamp);
        loadWithTime(ScriptedReply::json("{\"result\":[" + std::to_string(c.now) + ",0,1,0,0]}"));
        EXPECT_EQ(user().getNow(), c.now);
        EXPECT_EQ(user().getTiLi(), c.tiliAfter) << c.now;
        EXPECT_EQ(user().getTiLiBuZu(), c.stampAfter) << c.now;
    }
}

TEST_F(ServerCopyTime, DailyResetOncePerDayOfTheGameClock) {
    loadWithTime(ScriptedReply::error(500));
    EXPECT_EQ(store().getInt("days", -1), 68);
    EXPECT_EQ(store().getInt("djgmsxid_9", 0), 3);
    EXPECT_EQ(store().getInt("djgmsxid_5", 0), 2);
    EXPECT_EQ(store().getInt("choujiancishuxianzhi", 0), 30);

    // Spent limits stay spent when the game comes back to the foreground the same day.
    user().setPurchasesLeft(kCoinPackItem, 0);
    user().setChouJiangCiShu(4);
    user().setVIP(3);
    user().syncTime();
    // Nothing visible changes within the same day, so the test waits for the request itself, the
    // second after the one made by the load.
    ASSERT_TRUE(server.waitForRequests(2, 5));
    settle();
    EXPECT_EQ(store().getInt("djgmsxid_9", -1), 3);  // only the VIP level-up raised it
    EXPECT_EQ(store().getInt("choujiancishuxianzhi", 0), 4);

    // The time request still fails, so the device clock decides the day: 86400 seconds move it
    // from 68 to 69, and the limits are set anew instead of being added to what was left.
    clock().advance(86400);
    user().syncTime();
    ASSERT_TRUE(server.waitForRequests(3, 5));
    ASSERT_TRUE(stepUntil([] { return store().getInt("days", 0) == 69; }));
    EXPECT_EQ(store().getInt("djgmsxid_9", 0), 3 + 3);  // viptq_1 of VIP 3 is 3
    EXPECT_EQ(store().getInt("djgmsxid_5", 0), 3 + 2);
    EXPECT_EQ(user().getChouJiangCiShu(), 30);
    EXPECT_EQ(store().getInt("shuaxincishuxianzhi", 0), 50);
}

}  // namespace
