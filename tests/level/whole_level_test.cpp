/*
 * Plays whole levels with a bot and judges the end result instead of single steps. playLevel
 * prepares a simulation, then alternates one bot action with one time step until the bot sees the
 * end, and returns the closing counts. The recording host keeps the calls the level made, so a
 * test can compare both counts and calls. One test also checks seats against customers after each
 * step.
 */
#include "tests/support/LevelBot.h"
#include "level_fixture.h"

namespace level {
namespace {

struct Outcome {
    int coins, served, unhappy, customers;
    bool operator==(const Outcome&) const = default;
};

// Every seated customer sits in a taken seat, one to a seat, and a taken seat that is not
// eating has its customer.
void expectConsistent(const LevelState& st) {
    int records[kSeats] = {};
    for (const Customer& c : st.customers) {
        // The range check must come first, because zuowei indexes both arrays below.
        ASSERT_TRUE(c.zuowei >= 0 && c.zuowei < kSeats);
        ++records[c.zuowei];
        ASSERT_TRUE(st.seats[c.zuowei].taken);
    }
    for (int s = 0; s < kSeats; ++s) {
        ASSERT_LE(records[s], 1) << "seat " << s;
        // State 3 is the eating state, in which a taken seat may have no customer record.
        if (st.seats[s].taken && st.seats[s].state != 3) {
            ASSERT_EQ(records[s], 1) << "seat " << s;
        }
        if (!st.seats[s].taken) {
            ASSERT_EQ(st.seats[s].reservedDish, 0) << "seat " << s;
        }
    }
    ASSERT_LE(st.potsInFlight(), 11);
}

Outcome playLevel(LevelSetup setup, RecordingHost& host, bool check) {
    NoTutorial tutorial;
    LevelSim sim(host, tutorial);
    // Fills the stock so that the bot is not held up by ingredients.
    setup.player.stock.fill(999);
    sim.prepare(setup);
    sim.setPaused(false);
    LevelBot bot(sim);
    // The cap of 12000 steps keeps a level that does not end from hanging the test; the EXPECT
    // after the loop then fails.
    for (int i = 0; i < 60 * 200 && !bot.ended(); ++i) {
        bot.act();
        sim.advance(kDt);
        if (check) expectConsistent(sim.state());
    }
    EXPECT_TRUE(bot.ended());
    const LevelState& st = sim.state();
    return {st.coins, st.served, st.unhappy, st.customerCount};
}

TEST(WholeLevel, PlayedToAWin) {
    RecordingHost host;
    const Outcome o = playLevel(smallSetup(), host, false);
    EXPECT_EQ(host.count("won"), 1);
    EXPECT_GT(o.served, 10);
    EXPECT_EQ(o.served + o.unhappy, o.customers);
    ASSERT_FALSE(host.tallies.empty());
    // A win adds 100 coins for each served customer beyond the unhappy ones, and never less than
    // 0: 14 served and 2 unhappy add 1200.
    EXPECT_EQ(host.tallies.back().coins + std::max(o.served - o.unhappy, 0) * 100, o.coins);
}

TEST(WholeLevel, LevelOneWithItsScriptsIsWon) {
    LevelSetup setup = smallSetup();
    setup.level.guanka_id = 1;
    setup.level.huoguoList = {101};  // what level row 1 makes recognisable
    setup.player.currentLevel = 1;
    setup.player.frontierLevel = 1;
    RecordingHost host;
    const Outcome o = playLevel(setup, host, false);
    EXPECT_EQ(host.count("won"), 1);
    EXPECT_TRUE(host.has("frontier 2"));
    EXPECT_GT(o.served, 10);
}

TEST(WholeLevel, TheSameSeedPlaysTheSameLevel) {
    RecordingHost a, b, c;
    LevelSetup setup = smallSetup();
    EXPECT_EQ(playLevel(setup, a, false), playLevel(setup, b, false));
    EXPECT_EQ(a.calls, b.calls);
    setup.seed = 99;
    playLevel(setup, c, false);
    EXPECT_NE(a.calls, c.calls);
}

TEST(WholeLevel, SeatsAndCustomersStayConsistent) {
    for (long seed = 1; seed <= 12; ++seed) {
        LevelSetup setup = smallSetup();
        setup.seed = seed;
        // Seeds 3, 6, 9 and 12 play level 7 and the others level 4.
        setup.player.currentLevel = seed % 3 == 0 ? 7 : 4;  // level 7 fills every seat at once
        setup.level.hasYiboguai = seed % 2 == 0;
        setup.level.yiboguai1 = 3;
        setup.level.yiboguai2 = 4;
        setup.level.npcList = {1, 2, 11, 12};
        setup.level.daweiwang = 10;
        RecordingHost host;
        playLevel(setup, host, true);
        // A failed ASSERT only leaves the helper it stands in, so it is picked up here to name the
        // seed and stop.
        if (HasFatalFailure()) FAIL() << "seed " << seed;
    }
}

}  // namespace
}  // namespace level
