/*
 * Checks how a level ends: first the pure win and star rules, then whole endings stepped through
 * the simulation. The stepped tests put the state at closing time by hand and call advance, which
 * decides the outcome once nobody is seated and no tip is pending. The recording host then shows
 * what was announced and with which figures. Changes to the setup take effect only through start,
 * so they come before it, while edits to the running state come after it.
 */
#include "level_fixture.h"

namespace level {
namespace {

struct LevelEndTest : LevelTest {
    void SetUp() override { start(); }
    // Closing time with the given counts and nobody seated.
    void close(int coins, int served, int unhappy) {
        // Call this after start, which prepares the level anew. The clock is put one second past
        // the limit, so the next advance finds the time already over.
        edit().coins = coins;
        edit().served = served;
        edit().unhappy = unhappy;
        edit().elapsed = edit().timeLimit + 1.0f;
        edit().closing = true;
    }
};

// Type 1 needs at least value coins, type 2 at least value served, type 3 at most value unhappy;
// types 0 and 4 are not won even with 999 coins. Stars never drop below one: 99 coins miss
// pingjia1 and still give 1, while 200 and 300 are reached exactly.
TEST(LevelEndRules, WinConditionsAndStars) {
    LevelData row;
    const struct {
        int type, value, coins, served, unhappy;
        bool won;
    } wins[] = {
        {1, 50, 50, 0, 9, true},  {1, 50, 49, 9, 0, false}, {2, 3, 0, 3, 9, true},
        {2, 3, 999, 2, 0, false}, {3, 0, 0, 0, 0, true},    {3, 1, 500, 9, 2, false},
        {0, 0, 999, 9, 0, false}, {4, 0, 999, 9, 0, false},
    };
    for (const auto& w : wins) {
        row.tiaojianType = w.type;
        row.tiaojianValue = w.value;
        EXPECT_EQ(LevelEnd::meets(row, w.coins, w.served, w.unhappy), w.won) << w.type << " " << w.value;
    }
    row.pingjia1 = 100;
    row.pingjia2 = 200;
    row.pingjia3 = 300;
    const int stars[][2] = {{0, 1}, {99, 1}, {199, 1}, {200, 2}, {299, 2}, {300, 3}, {900, 3}};
    for (const auto& s : stars) EXPECT_EQ(LevelEnd::starsFor(row, s[0]), s[1]) << s[0];
}

TEST_F(LevelEndTest, WonLevelStarsIncludeTheBonusButThePassedCoinsDoNot) {
    const struct {
        int current, frontier, oldStars;
        int n;
        bool frontierMoves;
    } cases[] = {{4, 5, 0, 2, false}, {5, 5, 0, 5, true}, {5, 5, 3, 2, true}};
    for (const auto& c : cases) {
        // The simulation holds a reference to this host, so assigning a fresh value clears the
        // records without breaking the link.
        host = RecordingHost{};
        setup.player.currentLevel = c.current;
        setup.player.frontierLevel = c.frontier;
        setup.player.levelStars = c.oldStars;
        start();
        close(150, 2, 1);  // bonus (2 - 1) * 100 lifts 150 to 250: two stars
        sim.advance(kDt);
        EXPECT_TRUE(sim.paused());
        EXPECT_EQ(sim.state().end, EndPhase::WinWait);
        run(sim, 4.7f);
        EXPECT_FALSE(host.has("won"));
        run(sim, 0.2f);
        ASSERT_TRUE(host.has("won"));
        EXPECT_EQ(sim.state().coins, 250);
        EXPECT_EQ(sim.state().bonus, 100);
        EXPECT_EQ(host.wonOld, c.oldStars);
        EXPECT_EQ(host.wonStars, 2);
        EXPECT_EQ(host.wonN, c.n);
        // The tally carries the 150 coins from before the bonus, although the state already holds
        // 250.
        EXPECT_EQ(host.tallies.back().coins, 150);
        EXPECT_EQ(host.tallies.back().served, 2);
        // Stars are stored only when they improve: two beat an old 0 but not an old 3. The 4 is
        // the level's own id, not currentLevel.
        EXPECT_EQ(host.has("stars 4 2"), c.oldStars < 2);
        EXPECT_EQ(host.has("frontier " + std::to_string(c.current + 1)), c.frontierMoves);
        EXPECT_EQ(host.count("effect jinbi"), 5);
    }
}

TEST_F(LevelEndTest, TheEndWaitsForAPendingTipCoin) {
    close(40, 1, 0);
    edit().seats[3].tip = 30;
    LevelSimProbe::coins(sim).tipCoin(3);
    sim.advance(kDt);
    EXPECT_FALSE(sim.paused());  // the tip is still on its way
    // The 30 of the tip must land first: 40 + 30 gives the 70 checked below.
    run(sim, 1.7f);
    EXPECT_TRUE(sim.paused());
    EXPECT_EQ(sim.state().coins, 70);
    EXPECT_EQ(sim.state().end, EndPhase::WinWait);
}

TEST_F(LevelEndTest, LostLevelGoesToTheTimeUpPageAndTheReviveGivesTwentySeconds) {
    close(10, 1, 4);
    sim.advance(kDt);
    ASSERT_TRUE(host.has("timeup"));
    EXPECT_EQ(host.tallies.back().coins, 10);
    EXPECT_EQ(host.tallies.back().unhappy, 4);
    EXPECT_EQ(host.tallies.back().levelId, 4);
    EXPECT_EQ(host.tallies.back().conditionType, 1);
    EXPECT_TRUE(sim.paused());

    sim.fuhuo();
    EXPECT_FALSE(sim.paused());
    EXPECT_TRUE(host.has("music beijing.mp3"));
    EXPECT_EQ(sim.state().revives, 1);
    EXPECT_EQ(sim.state().unhappy, 0);
    EXPECT_EQ(sim.state().coins, 10);
    EXPECT_EQ(sim.state().timeLimit, 20.0f);
    EXPECT_FALSE(sim.state().closing);
    EXPECT_EQ(sim.state().secondsShown, 20);
    sim.advance(kDt);
    EXPECT_EQ(sim.state().seatsTaken(), 1);  // the next customer comes at once
    // The new customer gives up after a second, and the huge interval keeps others away, so the
    // seats are empty when the 20 seconds end.
    for (Seat& seat : edit().seats) seat.patience = 1.0f;
    edit().spawnInterval = 1e9f;
    run(sim, 22.0f);
    EXPECT_EQ(host.count("timeup"), 2);  // a second loss offers the revive again
}

TEST_F(LevelEndTest, OnAppstoreASecondLossFailsAfterTheClosingSign) {
    setup.player.appstore = true;
    start();
    close(10, 1, 4);
    // Stands for a revive already used, which on this channel rules out another offer.
    edit().revives = 1;
    sim.advance(kDt);
    EXPECT_FALSE(host.has("timeup"));
    EXPECT_TRUE(host.has("effect dayang"));
    run(sim, 0.7f);
    EXPECT_FALSE(host.has("failed"));
    run(sim, 0.2f);
    EXPECT_TRUE(host.has("failed"));
    EXPECT_EQ(sim.state().end, EndPhase::Failed);
}

TEST_F(LevelEndTest, NoEndWhileSomeoneIsSeated) {
    seatCustomer(sim, 2, 1, 101, 1000.0f);
    close(999, 9, 0);
    run(sim, 1.0f);
    EXPECT_FALSE(sim.paused());
    EXPECT_EQ(sim.state().end, EndPhase::Running);
}

}  // namespace
}  // namespace level
