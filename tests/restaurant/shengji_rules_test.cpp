// The facility upgrade rules as plain functions: the VIP build-time cut, grades, picture
// numbers and marks, bar percentages, availability by level, the remaining build time, and a
// facility read from the shipped tables.
#include <gtest/gtest.h>

#include <climits>

#include "game/restaurant/ShengJiData.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace shengji;

TEST(ShengJiRules, VipBuildTime) {
    struct Case {
        int shijian, vip, cut, seconds;
    };
    const Case cases[] = {
        {3600, 1, 10, 3240},  // 10 per cent off
        {1001, 2, 15, 850},   // the fraction dropped
        {3600, 0, 10, 3600},  // VIP 0 takes no cut
        {3600, 5, 150, 0},    // a cut above 100 is held to 100, never a negative time
        {3600, 5, -20, 3600}, // a negative cut is none
        {-5, 0, 0, 0},        // a damaged row builds at once
        {INT_MAX, 3, 1, static_cast<int>(99LL * INT_MAX / 100)},  // no overflow
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vipShijian(c.shijian, c.vip, c.cut), c.seconds) << c.shijian << " at VIP " << c.vip << ", " << c.cut;
    }
}

TEST(ShengJiRules, GradePictureAndMarks) {
    struct Case {
        int level, grade, picture, marks;
    };
    const Case cases[] = {
        {-3, 0, 1, 0}, {0, 0, 1, 0}, {1, 1, 2, 1},  {4, 1, 2, 1},  {5, 2, 3, 2},  {9, 2, 3, 2},
        {10, 3, 4, 3}, {15, 4, 5, 4}, {19, 4, 5, 4}, {20, 4, 5, 5}, {24, 4, 5, 5}, {25, 4, 5, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grade(c.level), c.grade) << c.level;
        EXPECT_EQ(pictureNumber(kDianCiLu, c.level), c.picture) << c.level;
        EXPECT_EQ(markCount(c.level, pictureNumber(kDianCiLu, c.level)), c.marks) << c.level;
    }
    // The cash desk always shows its first picture.
    EXPECT_EQ(pictureNumber(kShouYinTai, 20), 1);
    // A decoration's mark level 5 × (q + 1) − 6 is below 1 for quality 0 but still shows a mark
    // with its second picture; a bare facility at level 0 shows none.
    EXPECT_EQ(markCount(-1, 2), 1);
    EXPECT_EQ(markCount(-1, 1), 0);
    EXPECT_EQ(markCount(4, 2), 1);
    EXPECT_EQ(maxLevel(kYinLiao), 20);
    EXPECT_EQ(maxLevel(kFirstChair + 5), 25);
}

TEST(ShengJiRules, PercentNeverDividesByZero) {
    EXPECT_EQ(percent(10, 0), 0);
    EXPECT_EQ(percent(10, -5), 0);
    EXPECT_EQ(percent(30, 120), 25);
    EXPECT_EQ(percent(150, 100), 100);
    EXPECT_EQ(percent(-1, 100), 0);
}

TEST(ShengJiRules, OfferedByTheHighestUnlockedLevel) {
    struct Case {
        int id, from;  // first highest level at which it is offered (0: never)
    };
    const Case cases[] = {{kYinLiao, 3}, {kDianCiLu, 4}, {kFirstChair, 5}, {kFirstChair + 5, 5},
                          {kChuanSongDai, 7}, {kDianShi, 1}, {kZhuangXiu, 1}, {kShouYinTai, 0}};
    for (const Case& c : cases) {
        for (int level = 1; level <= 10; ++level) {
            EXPECT_EQ(offered(c.id, level), c.from != 0 && level >= c.from) << c.id << " at " << level;
        }
    }
}

TEST(ShengJiRules, RemainingBuildTime) {
    EXPECT_EQ(remaining(1000, 60, 1000), 60);
    EXPECT_EQ(remaining(1000, 60, 1059), 1);
    EXPECT_EQ(remaining(1000, 60, 1060), 0);
    EXPECT_EQ(remaining(1000, 60, 1100), -40);
    EXPECT_EQ(remaining(1000, 60, 900), 60);  // a clock set back never lengthens the build
    EXPECT_EQ(remaining(0, 60, INT_MAX), -86400 * 365);
}

TEST(ShengJiRules, SlotsAndKeys) {
    EXPECT_EQ(imageKey(kDianShi), "dianshi");
    EXPECT_EQ(imageKey(kFirstChair), "yizi01");
    EXPECT_EQ(imageKey(14), "yizi06");
    EXPECT_EQ(imageKey(15), "");
    const int slots[] = {2, 0, 0, 1, 5, 0, 3, 0, 0};
    for (int id = 1; id <= 9; ++id) EXPECT_EQ(decorationSlot(id), slots[id - 1]) << id;
}

class ShengJiTables : public support::GameFixture {};

TEST_F(ShengJiTables, AFacilityAtItsLevel) {
    const ShengJiData d = load(kDianCiLu, 1, 0, 0);
    EXPECT_EQ(d.image, "dcl");
    EXPECT_EQ(d.name, "电磁炉");
    EXPECT_EQ(d.miaoshu1, "收入减少");
    EXPECT_EQ(d.tupian, 3);
    EXPECT_EQ(d.jinbi, 400);  // row 2: the step from level 1
    EXPECT_EQ(d.shijian, 120);
    EXPECT_EQ(d.baifenbi, 10);
    EXPECT_EQ(d.baifenbiNext, 15);
    EXPECT_EQ(d.baifenbiMax, 100);
    EXPECT_EQ(load(kDianCiLu, 1, 1, 50).shijian, 60);
    // At the top level the rows run out: price, time and next effect read 0.
    const ShengJiData top = load(kDianCiLu, 20, 0, 0);
    EXPECT_EQ(top.jinbi, 0);
    EXPECT_EQ(top.shijian, 0);
    EXPECT_EQ(top.baifenbiNext, 0);
    // Every chair has its own table and the chairs' row of the facility table.
    for (int id = kFirstChair; id <= kCount; ++id) {
        const ShengJiData chair = load(id, 0, 0, 0);
        EXPECT_EQ(chair.name, "椅子") << id;
        if (id == kFirstChair + 4) {
            EXPECT_EQ(chair.jinbi, 0) << "the guided chair's first step is free";
        } else {
            EXPECT_GT(chair.jinbi, 0) << id;
        }
        EXPECT_GT(load(id, 24, 0, 0).jinbi, 0) << id;
    }
}

}  // namespace
