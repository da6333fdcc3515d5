// The recharge screen's rules: the next level shown, the progress and its row, the pack badges,
// the reward lists, the privilege lines and the item tips' names.
#include "game/offers/RechargeRules.h"
#include "game/shell/UserDataRecords.h"
#include "tests/support/GameFixture.h"

namespace {

using recharge::Badge;
using recharge::TipTable;

// In every case here the row is the shown next level less one: VIP 4 gives next level 5 and row 4.
// A level below 0 counts as 0, and one past the last stays on level 5 and row 4, so the row
// remains a valid index into five rows.
TEST(RechargeRules, TheNextLevelAndTheProgressRow) {
    struct Case {
        int vip;
        int next;  // shown as the next level
        int row;   // of five VIP rows
    };
    const Case cases[] = {{-1, 1, 0}, {0, 1, 0}, {1, 2, 1}, {4, 5, 4}, {5, 5, 4}, {9, 5, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(recharge::nextVipShown(c.vip), c.next) << c.vip;
        EXPECT_EQ(recharge::progressRow(c.vip, 5), c.row) << c.vip;
    }
    // With no rows there is no valid index, so -1 comes back and a caller has to rule it out
    // before it picks a row.
    EXPECT_EQ(recharge::progressRow(2, 0), -1) << "no rows, no progress";
    EXPECT_EQ(recharge::privilegePage(0), 0);
    // VIP 5 has no next level, so its page is index 4, the last of five, just as its row is.
    EXPECT_EQ(recharge::privilegePage(5), 4);
}

TEST(RechargeRules, ProgressIsCappedAndAZeroThresholdIsReached) {
    struct Case {
        const char* why;
        int accumulated, threshold;
        float percent;
        int shown, missing;
    };
    // The percentage is the accumulated value over the threshold, held at 100: 30 of 60 gives 50
    // with 30 missing, while 900 of 300 shows 300 and misses 0. In the last case 2000000000 times
    // 100 does not fit in a 32-bit int, so the sum must not be done in that type.
    const Case cases[] = {
        {"nothing yet", 0, 60, 0, 0, 60},
        {"part way", 30, 60, 50, 30, 30},
        {"beyond the threshold: full, the threshold twice", 900, 300, 100, 300, 0},
        {"a threshold of 0 is reached (no division by zero)", 10, 0, 100, 0, 0},
        {"no overflow on a large total", 2000000000, 60, 100, 60, 0},
    };
    for (const Case& c : cases) {
        const recharge::Progress p = recharge::progress(c.accumulated, c.threshold);
        EXPECT_FLOAT_EQ(p.percent, c.percent) << c.why;
        EXPECT_EQ(p.shown, c.shown) << c.why;
        EXPECT_EQ(p.threshold, c.threshold) << c.why;
        EXPECT_EQ(p.missing, c.missing) << c.why;
    }
}

TEST(RechargeRules, TheDoubleBadgeShowsOnlyAboveTheServersValue) {
    struct Case {
        int czShuangBei;
        float rmb;
        int goldsong;
        Badge badge;
    };
    // The double shows while the price is above the server's value: 6 against 5 does, 6 against 6
    // does not. After that the pack's bonus decides, so 30 gives the bonus badge and 0 gives none.
    const Case cases[] = {
        {0, 6, 0, Badge::FirstDouble},
        {5, 6, 30, Badge::FirstDouble},
        {6, 6, 30, Badge::Bonus},  // equal: the pack's own bonus
        {6, 6, 0, Badge::None},
        {68, 30, 30, Badge::Bonus},
    };
    for (const Case& c : cases) EXPECT_EQ(recharge::badge(c.czShuangBei, c.rmb, c.goldsong), c.badge) << c.czShuangBei << " " << c.rmb;
}

TEST(RechargeRules, RewardListsSkipBrokenPairsAndAreCappedToTheWidgets) {
    using R = std::vector<recharge::Reward>;
    EXPECT_EQ(recharge::rewards("9,2000;1,2"), (R{{9, 2000}, {1, 2}}));
    // The empty piece and the lone 5 are dropped for want of a second field, but "x,1" is kept
    // with id 0, because a field that is no number reads as 0.
    EXPECT_EQ(recharge::rewards("9,2000;;5;x,1;2,3"), (R{{9, 2000}, {0, 1}, {2, 3}}));
    EXPECT_EQ(recharge::rewards(""), R{});
    // The second argument is the number of widgets, so the fifth pair is cut off.
    EXPECT_EQ(recharge::rewards("1,1;2,2;3,3;4,4;5,5", 4).size(), 4u);
    EXPECT_EQ(recharge::privileges("1,2,4"), (std::vector<int>{1, 2, 4}));
}

class RechargeTexts : public support::GameFixture {};

TEST_F(RechargeTexts, PrivilegeLinesFillTheirValues) {
    // Just the fields of the value lines checked below are set; the line of privilege 7 names its
    // page without one, and the unknown number 99 gives an empty text.
    VIPData row;
    row.viptq_1 = 3;
    row.viptq_2 = 1.5f;
    row.viptq_4 = 20;
    row.viptq_11 = 4;
    EXPECT_EQ(recharge::privilegeText(row, 1), "每日可多购买3次道具");
    EXPECT_EQ(recharge::privilegeText(row, 2), "关卡结算金币变为1.5倍");
    EXPECT_EQ(recharge::privilegeText(row, 4), "厨具升级时间缩短20%");
    EXPECT_EQ(recharge::privilegeText(row, 7), "开启神秘集市第2页");
    EXPECT_EQ(recharge::privilegeText(row, 11), "每日偷菜次数增加4次");
    EXPECT_EQ(recharge::privilegeText(row, 99), "");
}

TEST_F(RechargeTexts, TipNamesComeFromTheTableOfTheIdsRange) {
    struct Case {
        int id;
        TipTable table;
        bool ingredients;
        // No value and an empty text differ: without a value the label keeps what it had, while an
        // empty text replaces it.
        std::optional<std::string> name;
    };
    // The same id can answer differently by table and flag: 150 has no value on the recharge
    // screen but an empty text in the offers table, and 1001 finds its ingredient name there only
    // with the flag on.
    const Case cases[] = {
        {5014, TipTable::RechargeScreen, false, "首充礼包"},
        {2001, TipTable::RechargeScreen, false, "红灯笼墙饰"},
        {1, TipTable::RechargeScreen, false, "一键上菜"},
        {1003, TipTable::RechargeScreen, false, std::nullopt},  // left as it was
        {150, TipTable::RechargeScreen, false, std::nullopt},
        {1001, TipTable::Offers, true, "麻辣锅底"},
        {1001, TipTable::Offers, false, ""},
        {150, TipTable::Offers, true, ""},
        {5010, TipTable::Offers, false, "超值套餐一"},
    };
    for (const Case& c : cases) EXPECT_EQ(recharge::tipName(c.id, c.table, c.ingredients), c.name) << c.id;
}

}  // namespace
