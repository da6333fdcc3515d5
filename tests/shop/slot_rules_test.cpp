// The slot machine's rules: the cost labels by plays made, the prize pick from a play's odds,
// a prize's digits, and a reel that lands on its digit.
#include <gtest/gtest.h>

#include "game/shop/SlotRules.h"

namespace {

using slotrules::Play;

// Exercises the slot machine's rules as plain functions, with no scene or player model. The cost
// labels are looked up by plays made, pickPrize turns a roll into a prize, digits splits a prize
// over the five reels, and a Reel is stepped until it lands. This table serves the label test:
// play n costs 10 * (n + 1) and has 100 + n as its least prize, so a lookup that is off by one row
// shows in both values.
std::array<Play, slotrules::kPlays> table() {
    std::array<Play, slotrules::kPlays> plays{};
    for (int n = 0; n < slotrules::kPlays; ++n) plays[static_cast<std::size_t>(n)] = {10 * (n + 1), {100 + n, 200}, {50, 50}};
    return plays;
}

TEST(SlotRules, CostLabelsByPlaysMade) {
    struct Case { int made, cost, least; };
    // The number of plays made is the index of the next play: 1 made reads row 1, cost 20 and
    // least 101. From 5 on no play is left and both are 0, while a negative count reads as 0.
    const Case cases[] = {{0, 10, 100}, {1, 20, 101}, {2, 30, 102}, {3, 40, 103}, {4, 50, 104},
                          {5, 0, 0}, {7, 0, 0}, {-2, 10, 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(slotrules::nextCost(table(), c.made), c.cost) << c.made;
        EXPECT_EQ(slotrules::nextLeast(table(), c.made), c.least) << c.made;
    }
}

TEST(SlotRules, PickWalksTheRunningSumOfOdds) {
    const Play play{10, {10, 20, 50}, {50, 30, 20}};
    // The odds 50, 30, 20 run up to 50, 80, 100, and a roll takes the first entry whose running
    // sum is above it: 49 gives 10, 50 gives 20, 80 gives 50.
    const std::pair<int, int> cases[] = {{0, 10}, {49, 10}, {50, 20}, {79, 20}, {80, 50}, {99, 50}};
    for (const auto& [r, prize] : cases) EXPECT_EQ(slotrules::pickPrize(play, r), prize) << r;
    EXPECT_EQ(slotrules::pickPrize({10, {10, 20, 50}, {50, 30, 10}}, 95), 0) << "odds summing to 90";
    // Lists of different lengths: only the entries both have count.
    EXPECT_EQ(slotrules::pickPrize({10, {10, 20}, {50, 30, 20}}, 85), 0);
    // Only the first prize has odds here, so a roll of 60 passes the total of 50 and wins nothing.
    EXPECT_EQ(slotrules::pickPrize({10, {10, 20, 50}, {50}}, 60), 0);
    EXPECT_EQ(slotrules::pickPrize({10, {}, {}}, 0), 0);
}

TEST(SlotRules, DigitsOfAPrize) {
    EXPECT_EQ(slotrules::digits(1234), (std::array<int, 5>{0, 1, 2, 3, 4}));
    EXPECT_EQ(slotrules::digits(0), (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(slotrules::digits(123456), (std::array<int, 5>{9, 9, 9, 9, 9})) << "clamped to five digits";
    EXPECT_EQ(slotrules::digits(-5), (std::array<int, 5>{0, 0, 0, 0, 0}));
}

TEST(SlotRules, EveryReelLandsOnItsDigit) {
    for (int number = 1; number <= slotrules::kReels; ++number) {
        // 12 is no digit and has to land on 9, like the clamped prizes. The frame limit below
        // turns a reel that never lands into a failure instead of a hang.
        for (int target : {0, 4, 9, 12}) {
            slotrules::Reel reel;
            reel.number = number;
            reel.start(target);
            int frames = 0;
            while (!reel.step()) ASSERT_LT(++frames, 100000) << "reel " << number << " never stops";
            EXPECT_TRUE(reel.stopped);
            EXPECT_EQ(reel.digit[0], std::min(target, 9)) << number;
            EXPECT_FALSE(reel.step()) << "a stopped reel stays";
        }
    }
}

}  // namespace
