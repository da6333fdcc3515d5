// The stamina tick: the cap, the network test, whole 600 s periods credited once, and the
// count of the current period (negative while the game clock is behind the stamp).
#include "tests/hub/HubFixture.h"

namespace {

class HubStaminaTest : public HubFixture {
protected:
    // Puts the model at stamina with the game clock diff seconds past the stamp.
    static void prepare(int stamina, int diff) {
        user()->setStamina({stamina, kStamp});
        user()->setNow(kStamp + diff);
    }
    static constexpr int kStamp = 1'000'000;
};

TEST_F(HubStaminaTest, OneTickCreditsWholePeriodsAndMovesTheStampByThem) {
    const struct {
        const char* what;
        int stamina;
        bool online;
        int diff;
        int stamina_after;
        int stamp_after;
        int period_seconds;
        int marked;
    } cases[] = {
        {"at the cap", 30, true, 1200, 30, kStamp, 0, 0},
        {"offline", 29, false, 1200, 29, kStamp, 0, 1},
        {"one period and a bit", 20, true, 1199, 21, kStamp + 600, 599, 1},
        {"two periods", 20, true, 1200, 22, kStamp + 1200, 0, 1},
        {"clock behind the stamp", 20, true, -100, 20, kStamp, -100, 1},
        {"no time passed", 20, true, 0, 20, kStamp, 0, 1},
        {"more periods than room", 29, true, 1800, 30, kStamp, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameScene* hub = runHub();
        setNetwork(c.online);
        prepare(c.stamina, c.diff);
        hub->update(1.0f);
        EXPECT_EQ(user()->getTiLi(), c.stamina_after);
        EXPECT_EQ(user()->getTiLiBuZu(), c.stamp_after);
        const OfferHub* offers = hub;
        EXPECT_EQ(offers->getJiaTiliTime(), c.period_seconds);
        EXPECT_EQ(offers->getIsJiaTili(), c.marked);
        director()->reset();
        resetSingletons();
    }
}

TEST_F(HubStaminaTest, TwoTicksBetweenClockTicksCreditOnce) {
    GameScene* hub = runHub();
    const OfferHub* offers = hub;
    setNetwork(true);
    prepare(20, 600);
    hub->update(1.0f);
    hub->update(1.0f);
    EXPECT_EQ(user()->getTiLi(), 21);
    EXPECT_EQ(user()->getTiLiBuZu(), kStamp + 600);

    hub->updateTime(1.0f);  // one second on the game clock
    hub->update(1.0f);
    EXPECT_EQ(user()->getTiLi(), 21);
    EXPECT_EQ(offers->getJiaTiliTime(), 1);
}

TEST_F(HubStaminaTest, TheLastPreloadStepStartsTheTickEverySecond) {
    GameScene* hub = runHub();
    setNetwork(false);
    user()->setStamina({10, user()->getTiLiBuZu()});
    const OfferHub* offers = hub;
    stepFrames(90);
    EXPECT_EQ(offers->getIsJiaTili(), 0) << "no tick before the last preload step";
    hub->init_ziyuan(9);
    stepFrames(61);
    EXPECT_EQ(offers->getIsJiaTili(), 1);
}

}  // namespace
