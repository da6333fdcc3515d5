// The promotion rules: which rows are candidates at a moment, their order, and the batch an
// opening shows.
#include <gtest/gtest.h>

#include "game/promo/GuangGaoRules.h"

namespace {

using guanggao::Batch;
using guanggao::guanggaoData;
using guanggao::Moment;

// Pins down three plain functions that build on each other: isCandidate judges one row at one
// moment, candidates filters a table with that judgement and orders the ids, and chooseBatch says
// which stretch of that list an opening shows. Time, VIP state and the last opening all come in as
// arguments, so the tests need no fixture, share no state and can run in any order.
constexpr int kDay = 86400;

TEST(GuangGaoRules, EachTypeMakesACandidateOnItsOwnCondition) {
    const struct {
        const char* why;
        guanggaoData row;
        Moment at;
        bool candidate;
    } cases[] = {
        {"type 1 with no VIP diamonds", {1, "", 1, 1, ""}, {.vipDiamonds = 0}, true},
        {"type 1 once VIP diamonds were bought", {1, "", 1, 1, ""}, {.vipDiamonds = 6}, false},
        {"type 2 on 14 February", {1, "", 1, 2, "2,14;3,8"}, {.month = 2, .day = 14}, true},
        {"type 2 on 8 March", {1, "", 1, 2, "2,14;3,8"}, {.month = 3, .day = 8}, true},
        {"type 2 on 15 February", {1, "", 1, 2, "2,14;3,8"}, {.month = 2, .day = 15}, false},
        {"type 2 on 14 March (month and day cross pairs)", {1, "", 1, 2, "2,14;3,8"}, {.month = 3, .day = 14}, false},
        {"type 2 with a broken pair", {1, "", 1, 2, "2;,14;3,8,1"}, {.month = 2, .day = 14}, false},
        {"type 3 below the VIP level", {1, "", 1, 3, "3"}, {.vip = 2}, true},
        {"type 3 at the VIP level", {1, "", 1, 3, "3"}, {.vip = 3}, false},
        {"type 4 value 0, a second short of a day", {1, "", 1, 4, "0"}, {.now = 1000 + kDay - 1, .dengLuTime = 1000}, true},
        {"type 4 value 0, a day after the login", {1, "", 1, 4, "0"}, {.now = 1000 + kDay, .dengLuTime = 1000}, false},
        {"type 4 value 6, six days and a bit", {1, "", 1, 4, "6"}, {.now = 7 * kDay - 1, .dengLuTime = 0}, true},
        {"type 5 always", {1, "", 1, 5, ""}, {}, true},
        {"an unknown type never", {1, "", 1, 9, ""}, {}, false},
    };
    // Type 4 passes through the whole last day: value 6 still holds 7 × 86400 − 1 = 604799 seconds
    // after the login, while value 0 already fails at exactly 86400.
    for (const auto& c : cases) EXPECT_EQ(guanggao::isCandidate(c.row, c.at), c.candidate) << c.why;
}

TEST(GuangGaoRules, CandidatesComeByPriorityInRowOrderWithoutTheDormantOneOrRowsWithoutAPanel) {
    const std::vector<guanggaoData> rows = {
        {1, "", 5, 5, ""}, {2, "", 1, 5, ""}, {3, "", 0, 5, ""}, {4, "", 5, 5, ""},
        {5, "", 1, 1, ""}, {6, "", 0, 3, "1"}, {10, "", 0, 5, ""}, {0, "", 0, 5, ""},
    };
    // Rows 3, 10 and 0 have priority 0 and the unconditional type 5, so they would lead the list
    // if their ids did not rule them out. Lower priorities come first and ties keep row order: 2
    // before 5, 1 before 4.
    EXPECT_EQ(guanggao::candidates(rows, Moment{.vip = 0, .vipDiamonds = 0}), (std::vector<int>{6, 2, 5, 1, 4}));
    // VIP 1 ends row 6 and the bought diamonds end row 5; the order of the rest stays.
    EXPECT_EQ(guanggao::candidates(rows, Moment{.vip = 1, .vipDiamonds = 9}), (std::vector<int>{2, 1, 4}));
    EXPECT_TRUE(guanggao::candidates({}, Moment{}).empty());
}

TEST(GuangGaoRules, OpeningsWithinSixHoursGoThroughTheBatchesAndLaterOnesStartAgain) {
    const struct {
        const char* why;
        int now, last, shown, n;
        std::optional<Batch> batch;
    } cases[] = {
        {"the first opening ever", 1000000, 0, 0, 8, Batch{1, 0}},
        {"six hours and a second later", 21601 + 5000, 5000, 2, 8, Batch{1, 0}},
        {"exactly six hours later goes on", 21600 + 5000, 5000, 1, 8, Batch{2, 3}},
        {"after batch 1 with 4 candidates", 6000, 5000, 1, 4, Batch{2, 3}},
        {"after batch 1 with 3 candidates", 6000, 5000, 1, 3, std::nullopt},
        {"after batch 2 with 7 candidates", 6000, 5000, 2, 7, Batch{3, 6}},
        {"after batch 2 with 6 candidates", 6000, 5000, 2, 6, std::nullopt},
        {"after batch 3", 6000, 5000, 3, 9, std::nullopt},
        {"a first opening with no candidate still counts as batch 1", 1000000, 0, 0, 0, Batch{1, 0}},
        {"a clock gone back", 4000, 5000, 1, 8, Batch{2, 3}},
    };
    for (const auto& c : cases) {
        const std::optional<Batch> got = guanggao::chooseBatch(c.now, c.last, c.shown, c.n);
        // Must stop the test on a mismatch, since the block below reads c.batch whenever got holds
        // a value. A batch starts at 3 × (number − 1) and needs a candidate there: with 3
        // candidates batch 2 would start at index 3, past the end.
        ASSERT_EQ(got.has_value(), c.batch.has_value()) << c.why;
        if (got) {
            EXPECT_EQ(got->number, c.batch->number) << c.why;
            EXPECT_EQ(got->first, c.batch->first) << c.why;
        }
    }
}

}  // namespace
