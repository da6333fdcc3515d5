// The clock tick: one second more on the game clock, and the manor's fields counting down.
#include "game/shell/ZhuangYuanTick.h"
#include "tests/hub/HubFixture.h"

namespace {

class HubClockTest : public HubFixture {};

TEST_F(HubClockTest, EachTickAdvancesTheGameClockAndTheSecondsOfTheDay) {
    GameScene* hub = runHub();
    user()->setNow(5000);
    user()->setNowDayTime(100);
    hub->updateTime(1.0f);
    hub->updateTime(1.0f);
    EXPECT_EQ(user()->getNow(), 5002);
    EXPECT_EQ(user()->getNowDayTime(), 102);
}

TEST_F(HubClockTest, SchedulingTheClockTickTwiceKeepsOneTimer) {
    GameScene* hub = runHub();
    hub->scheduleUpdateTime();
    stepFrames(30);
    hub->scheduleUpdateTime();
    const int start = user()->getNow();
    stepFrames(31);  // past the first whole second since the first scheduling
    EXPECT_EQ(user()->getNow() - start, 1);
}

TEST(ZhuangYuanTickTest, FieldsCountDownAndRefillUntilFull) {
    // id, ready, capacity, countdown, period
    std::vector<zhuangyuanData> fields = {
        {2, 0, 5, 1, 10},   // not a grown ingredient: untouched
        {3, 0, 5, 2, 10},   // counting down
        {4, 3, 5, 1, 10},   // a unit is ready, restarts
        {5, 4, 5, 1, 10},   // the last unit: full, stays at 0
        {6, 5, 5, 0, 10},   // full: nothing
        {7, 7, 5, 1, 10},   // more than the capacity: kept, stays at 0
    };
    tickZhuangYuan(fields);
    const int expected[][2] = {{0, 1}, {0, 1}, {4, 10}, {5, 0}, {5, 0}, {7, 0}};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(fields[i].id);
        EXPECT_EQ(fields[i].num, expected[i][0]);
        EXPECT_EQ(fields[i].dtime, expected[i][1]);
    }
}

}  // namespace
