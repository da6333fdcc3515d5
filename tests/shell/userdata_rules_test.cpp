// The player model's rules as plain functions: stamina, floors, quality, reward ids, decoration
// time and expiry, the owned order, VIP levels by total and the time formats.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/shell/UserData.h"
#include "game/shell/UserRules.h"

namespace {

using namespace userrules;

// Checks the player rules by calling them directly with literal values, without a store, a server
// or a loaded table. Most tests run a list of cases through one function and stream the input, so
// that a failure names its row. The cases sit on both sides of a limit, where a changed comparison
// would show first. No state is shared, so the tests can run in any order.
TEST(UserRules, StaminaUnderTheCap) {
    struct Case {
        int old, delta, tili;
        bool stamp;
    };
    const Case cases[] = {
        {3, -5, 5, false},   // below 0 becomes 5
        {29, 30, 59, false}, // a gain that starts below the cap may pass it
        {30, 1, 30, false},  // a gain at the cap is ignored
        {45, 5, 45, false},
        {30, -5, 25, true},  // first drop below the cap starts the stamp
        {45, -20, 25, true},
        {25, -5, 20, false}, // already below: the stamp stays
        {10, 0, 10, false},
        {0, -1, 5, false},
    };
    for (const Case& c : cases) {
        const TiliChange r = tiliAfter(c.old, c.delta);
        EXPECT_EQ(r.tili, c.tili) << c.old << " + " << c.delta;
        EXPECT_EQ(r.startStamp, c.stamp) << c.old << " + " << c.delta;
    }
}

TEST(UserRules, FloorsAndSaturation) {
    EXPECT_EQ(addFloored(200, -500), 0);
    EXPECT_EQ(addFloored(200, 50), 250);
    // Overflow of an int is undefined in C++, so the sum has to be limited to INT_MAX without ever
    // being formed as an int.
    EXPECT_EQ(addFloored(INT_MAX, 10), INT_MAX);
    // This adder has no floor at 0: -15 stays, and only the limits of int hold it.
    EXPECT_EQ(addSaturated(-5, -10), -15);
    EXPECT_EQ(addSaturated(INT_MIN, -1), INT_MIN);
}

TEST(UserRules, KitchenwareQualityByLevel) {
    // Level 0 and below have no quality, 1 to 4 give 1, and each further five levels add one. At
    // 20 the next step would give 5, but 4 is the top.
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {1, 1}, {4, 1}, {5, 2}, {19, 4}, {20, 4}, {25, 4}};
    for (const auto& [level, quality] : cases) EXPECT_EQ(daoJuPinZhi(level), quality) << level;
}

TEST(UserRules, RewardIdSpace) {
    struct Case {
        int id;
        RewardKind kind;
        int target;
    };
    // Decorations keep their full id, while ingredients subtract 1000, so 1005 becomes 5. The
    // pairs 2000 and 2003, and 5000 and 5001, show where the ranges change. 2000 still gives
    // ingredient 1000: the rule looks only at the range, and whether such a row exists is for the
    // model to check.
    const Case cases[] = {
        {2003, RewardKind::Decoration, 2003}, {5000, RewardKind::Decoration, 5000},
        {1005, RewardKind::Ingredient, 5},    {1001, RewardKind::Ingredient, 1},
        {2000, RewardKind::Ingredient, 1000}, {9, RewardKind::Coins, 0},
        {10, RewardKind::Diamonds, 0},        {1, RewardKind::Item, 1},
        {7, RewardKind::Item, 7},             {8, RewardKind::Nothing, 0},
        {11, RewardKind::Nothing, 0},         {1000, RewardKind::Nothing, 0},
        {5001, RewardKind::Nothing, 0},       {5014, RewardKind::Nothing, 0},
        {0, RewardKind::Nothing, 0},          {-1, RewardKind::Nothing, 0},
    };
    for (const Case& c : cases) {
        const Reward r = rewardFor(c.id);
        EXPECT_EQ(r.kind, c.kind) << c.id;
        EXPECT_EQ(r.target, c.target) << c.id;
    }
}

TEST(UserRules, DecorationTimeLeftAndExpiry) {
    const int now = 100000;
    // The third value is the seconds granted and the fifth the state or start time. This row holds
    // 500 seconds but state 0, so the state must be tested before any subtraction.
    const zhuangshiData notObtained{2001, 1, 500, 0, 0, 0};
    const zhuangshiData notStarted{2001, 1, 500, 0, 1, 0};
    const zhuangshiData expired{2001, 1, 0, 0, 2, 0};
    const zhuangshiData running{2001, 1, 500, 0, now - 200, 0};
    const zhuangshiData lastSecond{2001, 1, 500, 0, now - 499, 0};
    // Exactly 500 of 500 seconds have passed, so this one is expired, while the row before it
    // still has 1 second.
    const zhuangshiData upNow{2001, 1, 500, 0, now - 500, 0};
    const zhuangshiData longGone{2001, 1, 500, 0, now - 5000, 0};

    EXPECT_EQ(zhuangshiTimeLeft(notObtained, now), 0);
    EXPECT_EQ(zhuangshiTimeLeft(notStarted, now), 500);
    EXPECT_EQ(zhuangshiTimeLeft(expired, now), 0);
    EXPECT_EQ(zhuangshiTimeLeft(running, now), 300);
    // 500 - 5000 is negative and must come out as 0.
    EXPECT_EQ(zhuangshiTimeLeft(longGone, now), 0);

    // No time left does not imply expired: a decoration never obtained has 0 seconds and is still
    // not expired.
    EXPECT_FALSE(zhuangshiExpired(notObtained, now));
    EXPECT_FALSE(zhuangshiExpired(notStarted, now));
    EXPECT_TRUE(zhuangshiExpired(expired, now));
    EXPECT_FALSE(zhuangshiExpired(lastSecond, now));
    EXPECT_TRUE(zhuangshiExpired(upNow, now));
}

TEST(UserRules, OwnedDecorationsNotStartedThenByStartThenExpired) {
    std::vector<zhuangshiData> owned = {
        {2001, 1, 0, 0, 2, 0},    {2002, 2, 10, 0, 5000, 0}, {2003, 3, 10, 0, 1, 0},
        {2004, 5, 10, 0, 3000, 0}, {2005, 1, 0, 0, 2, 0},    {2006, 2, 10, 0, 1, 0},
    };
    // A plain sort by state would put the expired ones, state 2, before the start times 3000 and
    // 5000, so they need a place of their own. Equal states keep their input order: 2003 before
    // 2006, and 2001 before 2005.
    sortOwned(owned);
    std::vector<int> ids;
    for (const zhuangshiData& z : owned) ids.push_back(z.id);
    EXPECT_EQ(ids, (std::vector<int>{2003, 2006, 2004, 2002, 2001, 2005}));
}

TEST(UserRules, VipLevelReachedByTotal) {
    std::vector<VIPData> rows(3);
    const int thresholds[] = {60, 300, 1000};
    for (int i = 0; i < 3; ++i) {
        rows[i].viplevel = i + 1;
        rows[i].czzhuanshi = thresholds[i];
    }
    // Reaching a threshold exactly is enough, as 60 and 300 show. Below the first one the answer
    // is -1, not 0, and above the last it stays at 3.
    const std::pair<int, int> cases[] = {{0, -1}, {59, -1}, {60, 1}, {299, 1}, {300, 2}, {999, 2}, {1000, 3}, {99999, 3}};
    for (const auto& [total, level] : cases) EXPECT_EQ(vipLevelForTotal(rows, total), level) << total;
    EXPECT_EQ(vipLevelForTotal({}, 500), -1);
}

TEST(UserRules, TimeFormats) {
    // The player model formats its times with the shared formatter.
    EXPECT_EQ(UserData::getTime(0), "00:00");
    EXPECT_EQ(UserData::getTime(65), "01:05");
    // The last second without an hour part. From 3600 on the hour appears, without a leading zero.
    EXPECT_EQ(UserData::getTime(3599), "59:59");
    EXPECT_EQ(UserData::getTime(3600), "1:00:00");
    EXPECT_EQ(UserData::getTime(86399), "23:59:59");
}

TEST(UserRules, CustomerIntervalInTenthsBetweenTheBounds) {
    EXPECT_FLOAT_EQ(chuXianShiJian(2.0f, 4.0f, 0), 2.0f);
    // The range of 2.0 holds 20 steps of a tenth. A draw of 19 gives 2.0 + 1.9 = 3.9, and 20 wraps
    // to step 0, so the upper bound itself is not reached.
    EXPECT_FLOAT_EQ(chuXianShiJian(2.0f, 4.0f, 19), 3.9f);
    EXPECT_FLOAT_EQ(chuXianShiJian(2.0f, 4.0f, 20), 2.0f);
    // Equal bounds leave no steps, and a remainder by 0 must not be taken; the lower bound is the
    // answer.
    EXPECT_FLOAT_EQ(chuXianShiJian(3.0f, 3.0f, 17), 3.0f);
    // With the bounds swapped the draw still counts up from the first one: 4.0 + 0.5 = 4.5.
    EXPECT_FLOAT_EQ(chuXianShiJian(4.0f, 2.0f, 5), 4.5f);
}

}  // namespace
