/*
 * Steps the level simulation one frame at a time and checks what a frame does and in which order:
 * seats wait, customers arrive, level 1 checks run, the clock moves. Further tests cover what
 * pauses the level, the countdown and closing, and the idle hint. Values in setup are read when
 * the level starts, so they are changed before start(); edit() changes the running state
 * afterwards. Several limits are checked to within a frame or so, which makes the tests sensitive
 * to the length of kDt and to the order of the stages.
 */
#include "level_fixture.h"

namespace level {
namespace {

struct FrameLoop : LevelTest {
    void start() { LevelTest::start(false); }
    // Runs frames until the level pauses (at most the given seconds); the elapsed time then.
    float runUntilPaused(float seconds) {
        // The cap counts 60 frames to a second, so 45 seconds means at most 2700 frames. If the
        // level never pauses, the elapsed time at the cap comes back, so callers have to check the
        // pause or the time themselves.
        for (int i = 0; i < int(seconds * 60) && !sim.paused(); ++i) sim.advance(kDt);
        return sim.state().elapsed;
    }
};

TEST_F(FrameLoop, FirstCustomerArrivesOnTheFirstRunningFrameAfterTheWaitingStage) {
    start();
    sim.advance(kDt);
    EXPECT_EQ(sim.state().customerCount, 1);
    ASSERT_EQ(sim.state().seatsTaken(), 1);
    for (const Seat& seat : sim.state().seats)
        if (seat.taken) {
            EXPECT_EQ(seat.waited, 0.0f);  // seats wait (stage 10) before customers arrive (11)
            EXPECT_EQ(seat.state, 1);
        }
    EXPECT_TRUE(sim.state().hintShown);  // the first customer's hint shows at once
}

// A prepared level has no running clock and no arrivals, yet coins keep their own timers. Eight
// seconds leave room for the 6-second wait and the flight, after which the 40 coins are booked and
// the seat is free.
TEST_F(FrameLoop, PreparedLevelStaysPausedWhileTimersRun) {
    sim.prepare(setup);
    ASSERT_TRUE(sim.paused());
    seatCustomer(sim, 2, 1, 101, 30.0f);
    edit().seats[2].state = 3;
    edit().seats[2].coinAmount = 40;
    LevelSimProbe::coins(sim).pay(2);
    run(sim, 8.0f);
    EXPECT_EQ(sim.state().elapsed, 0.0f);
    EXPECT_EQ(sim.state().customerCount, 0);
    EXPECT_EQ(sim.state().coins, 40);  // the coin flew by itself after 6 s and landed
    EXPECT_FALSE(sim.state().seats[2].taken);
}

TEST_F(FrameLoop, LevelOneChecksEndTheFrameBeforeTheClock) {
    setup.player.currentLevel = 1;
    start();
    sim.advance(kDt);
    // Five bad pots trigger guide 1002, which resets the counter and ends the frame before the
    // clock stage. With the counter back at 0, the next frame runs through and time moves again.
    edit().badPotsL1 = 5;
    const float before = sim.state().elapsed;
    sim.advance(kDt);
    EXPECT_EQ(tutorial.begun, std::vector<int>{1002});
    EXPECT_EQ(sim.state().elapsed, before);
    EXPECT_EQ(sim.state().badPotsL1, 0);
    sim.advance(kDt);
    EXPECT_GT(sim.state().elapsed, before);
}

TEST_F(FrameLoop, TheFrameThatPausesForNoTouchStillRunsItsLaterStages) {
    start();
    sim.advance(kDt);
    // Keeps new customers out and the seated one in place, so that a single known arrival is left
    // to compare with the clock.
    edit().spawnInterval = 1e9f;
    for (Seat& seat : edit().seats)
        if (seat.taken) seat.patience = 1000.0f;
    runUntilPaused(45.0f);
    ASSERT_TRUE(sim.paused());
    for (const Seat& seat : sim.state().seats) {
        if (seat.taken) {
            // The customer sat down in the first frame after the waiting stage, so its wait trails
            // the clock by exactly one frame. Had the pausing frame skipped the seats, the gap
            // would be a frame wider, far beyond the tolerance of 0.001.
            EXPECT_NEAR(seat.waited, sim.state().elapsed - kDt, 1e-3f);
        }
    }
}

// The 40 seconds count from the last touch, or from the start if there was none: a touch at 30 s
// moves the pause to 70 s. A Began event is enough to count.
TEST_F(FrameLoop, FortySecondsWithoutAButtonEventPause) {
    const struct {
        float touchAt;  // seconds; negative for none
        bool coin;
        float pausedFrom, pausedTo;
    } cases[] = {
        {-1.0f, false, 40.0f, 40.05f},
        {30.0f, false, 70.0f, 70.05f},
        {30.0f, true, 70.0f, 70.05f},  // a touch on a coin counts
    };
    for (const auto& c : cases) {
        host.calls.clear();
        start();
        if (c.touchAt > 0.0f) {
            run(sim, c.touchAt);
            ASSERT_FALSE(sim.paused());
            if (c.coin) {
                sim.coinEvent(999, TouchEvent::Began);
            } else {
                sim.buttonEvent(kQuality1, TouchEvent::Began);
            }
        }
        const float at = runUntilPaused(80.0f);
        EXPECT_GT(at, c.pausedFrom) << c.touchAt;
        EXPECT_LT(at, c.pausedTo) << c.touchAt;
        EXPECT_EQ(host.count("pause 1"), 1);
    }
}

// With a limit of 15 seconds, the countdown appears at 15 - 10 = 5 s and the display reads 15 - 3
// = 12 at 3 s. Closing comes on the first frame strictly past 15 s.
TEST_F(FrameLoop, CountdownAtTenSecondsLeftAndClosingAfterTheLimit) {
    setup.level.shijian = 15;
    start();
    // A value of -1 means not seen yet, so each variable keeps the first frame on which its event
    // shows.
    float countdownAt = -1.0f, closingAt = -1.0f;
    int shownAt3 = -1;
    while (closingAt < 0.0f) {
        sim.advance(kDt);
        if (countdownAt < 0.0f && sim.state().countdownShown) countdownAt = sim.state().elapsed;
        if (shownAt3 < 0 && sim.state().elapsed >= 3.0f) shownAt3 = sim.state().secondsShown;
        if (sim.state().closing) closingAt = sim.state().elapsed;
    }
    EXPECT_GE(countdownAt, 5.0f);  // 10 seconds left
    EXPECT_LT(countdownAt, 5.0f + kDt);
    EXPECT_EQ(shownAt3, 12);
    EXPECT_GT(closingAt, 15.0f);
    EXPECT_LT(closingAt, 15.0f + kDt);
    EXPECT_EQ(sim.state().secondsShown, 0);
    const int count = sim.state().customerCount;
    run(sim, 10.0f);
    EXPECT_EQ(sim.state().customerCount, count);  // nobody comes at closing time
}

TEST_F(FrameLoop, LevelOneRestartsTheClockAfter31SecondsWithoutAGoodPot) {
    for (const bool goodPot : {false, true}) {
        tutorial.begun.clear();
        setup.player.currentLevel = 1;
        start();
        run(sim, 1.0f);
        if (goodPot) makeDish(sim, 101);
        // Together with the first second this makes 31.2 s, just past the limit of 31. Without a
        // good pot one guide begins and the clock has gone back; with one, the clock simply runs
        // on.
        run(sim, 30.2f);
        EXPECT_EQ(tutorial.begun.size(), goodPot ? 0u : 1u);
        EXPECT_EQ(sim.state().elapsed > 31.0f, goodPot) << sim.state().elapsed;
    }
}

TEST_F(FrameLoop, HintAfterAboutTenSecondsWithoutAButtonEvent) {
    start();
    sim.advance(kDt);
    sim.buttonEvent(kTrash, TouchEvent::Ended);  // any other button hides the first hint
    ASSERT_FALSE(sim.state().hintShown);
    ASSERT_EQ(sim.state().hintStep, 0);
    // The idle time adds up in whole ten-thousandths, 166 a frame: 602 frames give 99932, still
    // short of the 100000 that make 10 s, and the 603rd gives 100098.
    for (int i = 0; i < 602; ++i) sim.advance(kDt);
    EXPECT_FALSE(sim.state().hintShown);
    sim.advance(kDt);  // 603 frames: 603 * 166 ten-thousandths > 10 s
    ASSERT_TRUE(sim.state().hintShown);
    const Seat& seat = sim.state().seats[sim.state().hintSeat];
    const Recipe* r = sim.recipes().dish(seat.orderedDish);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(sim.state().hintSteps.front(), r->guodi);
    // One step for the base of the ordered dish, then one for each side in recipe order.
    EXPECT_EQ(int(sim.state().hintSteps.size()), 1 + int(r->peiliaoList.size()));

    // It follows the recipe order and goes on any other tap.
    sim.buttonEvent(r->guodi, TouchEvent::Ended);
    EXPECT_EQ(sim.state().hintStep, 2);
    // Picks an ingredient that is certainly not the expected one: 4 if the recipe's first side is
    // 3, otherwise 3.
    sim.buttonEvent(r->peiliaoList.front() == 3 ? 4 : 3, TouchEvent::Ended);
    EXPECT_EQ(sim.state().hintStep, 0);
    EXPECT_FALSE(sim.state().hintShown);
}

// Each pass sets one obstacle only, an ingredient on the board or an active guide, and then waits
// 11 s, longer than the hint needs.
TEST_F(FrameLoop, HintWaitsForAnEmptyBoardAndNoGuide) {
    for (const bool guide : {false, true}) {
        start();
        sim.advance(kDt);
        sim.buttonEvent(kTrash, TouchEvent::Ended);
        tutorial.flag = guide;
        if (!guide) sim.buttonEvent(3, TouchEvent::Ended);  // the board holds something
        run(sim, 11.0f);
        EXPECT_FALSE(sim.state().hintShown) << guide;
        tutorial.flag = false;
    }
}

TEST_F(FrameLoop, PauseButtonBackKeyAndRecipeBookPause) {
    start();
    sim.buttonEvent(kRecipeBook, TouchEvent::Ended);
    EXPECT_TRUE(sim.paused());
    EXPECT_TRUE(host.has("recipebook"));
    EXPECT_TRUE(host.has("analytics shengjicishu tongjishishenbaodiandakaicishu"));
    EXPECT_EQ(host.count("pause 1"), 0) << "the book is no pause page";
    sim.setPaused(false);

    tutorial.running = true;
    // The back key does nothing while a guide runs. Once the level is paused a second press adds
    // no further pause page, so the count stays at 1.
    sim.backKey();
    EXPECT_FALSE(sim.paused());
    tutorial.running = false;
    sim.backKey();
    EXPECT_TRUE(sim.paused());
    sim.backKey();
    EXPECT_EQ(host.count("pause 1"), 1);

    sim.setPaused(false);
    sim.buttonEvent(kPause, TouchEvent::Began);
    EXPECT_FALSE(sim.paused());  // only a touch end acts
    sim.buttonEvent(kPause, TouchEvent::Ended);
    EXPECT_TRUE(sim.paused());
    EXPECT_EQ(host.count("pause 1"), 2);
}

}  // namespace
}  // namespace level
