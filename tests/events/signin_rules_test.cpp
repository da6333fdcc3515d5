// The rules of the two reward calendars, checked by tables of cases: month lengths and groups,
// the credited count, the calendar places, the seven-day order and day states, reward pairs,
// the countdown and the VIP progress, and what each reward kind credits.
#include "game/events/SignInRules.h"
#include "game/shell/SXmlManage.h"
#include "tests/events/events_fixture.h"

namespace {

using signin::DayState;

// The expected groups run 2, 3, 1 from January on, which is month % 3 + 1: month 4 gives 4 % 3 + 1
// = 2, the same as January. Months three apart therefore share one set of rewards. February is 29
// in this table, since the length is asked for by month alone, with no year.
TEST(SignInRules, MonthLengthsAndGroups) {
    const struct {
        int month;
        int length;
        int group;
    } cases[] = {
        {1, 31, 2}, {2, 29, 3}, {3, 31, 1}, {4, 30, 2}, {5, 31, 3}, {6, 30, 1},
        {7, 31, 2}, {8, 31, 3}, {9, 30, 1}, {10, 31, 2}, {11, 30, 3}, {12, 31, 1},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(signin::isMonth(c.month));
        EXPECT_EQ(signin::monthLength(c.month), c.length) << "month " << c.month;
        EXPECT_EQ(signin::monthGroup(c.month), c.group) << "month " << c.month;
    }
    // The bounds just outside 1 to 12, and a negative. Lengths and groups are not asked for here,
    // so the table pins no result of theirs for a bad month.
    for (const int bad : {0, 13, -1}) EXPECT_FALSE(signin::isMonth(bad)) << bad;
}

// Doubling needs two things at once: a day whose vipNum is not 0, and a player at that level or
// higher. The last row would be 4000000000, past what an int holds, so the largest int is expected
// instead of a wrapped negative count.
TEST(SignInRules, TheCreditedCountDoublesFromTheDaysVipLevel) {
    const struct {
        int vipNum;
        int vip;
        int number;
        int expected;
    } cases[] = {
        {3, 3, 10, 20},              // at the day's level: doubled
        {3, 2, 10, 10},              // below it: the plain count
        {3, 5, 10, 20},              // above it: doubled
        {0, 5, 10, 10},              // a day without a VIP level is never doubled
        {1, 1, 2000000000, 2147483647},  // doubling saturates
    };
    for (const auto& c : cases) {
        // The members stand in the order day, reward type, reward id, VIP level, count. Only the
        // last two change between the cases, as the doubling rests on them and the player's level.
        const signin::Day day{1, 2, 9, c.vipNum, c.number};
        EXPECT_EQ(signin::creditCount(day, c.vip), c.expected) << "vip_num " << c.vipNum << " at VIP " << c.vip;
    }
}

// The column is (d - 1) % 8 and the row (d - 1) / 8, with y falling as rows go down. Day 31 has
// column 6 and row 3: x = 35 + 6 * 69 = 449, y = 260 - 3 * 72 = 44. Days 8 and 9 pin the wrap from
// the end of one row to the start of the next.
TEST(SignInRules, CalendarCellsStandEightToARow) {
    const engine::Vec2 first{35, 260};
    const struct {
        int d;
        float x;
        float y;
    } cases[] = {{1, 35, 260}, {2, 104, 260}, {8, 518, 260}, {9, 35, 188}, {17, 35, 116}, {31, 449, 44}};
    for (const auto& c : cases) {
        const engine::Vec2 at = signin::cellPosition(first, 69, 72, c.d);
        EXPECT_FLOAT_EQ(at.x, c.x) << "day " << c.d;
        EXPECT_FLOAT_EQ(at.y, c.y) << "day " << c.d;
    }
}

// The list is rotated so that the first unclaimed day takes row 1 and the claimed days follow at
// the end. With 3 claimed, day 4 is in row 1, day 7 in row 4, and day 1 comes next in row 5. With
// all seven claimed the rotation is a full turn, so the order is the plain one again; a count of 9
// must not turn it two rows further.
TEST(SignInRules, SevenDayOrderPutsTheNextDayFirst) {
    const struct {
        int claimed;
        int rows[7];  // row of days 1..7
    } cases[] = {
        {0, {1, 2, 3, 4, 5, 6, 7}},
        {3, {5, 6, 7, 1, 2, 3, 4}},
        {7, {1, 2, 3, 4, 5, 6, 7}},
        {9, {1, 2, 3, 4, 5, 6, 7}},  // a count past seven reads as seven
    };
    for (const auto& c : cases) {
        for (int d = 1; d <= 7; ++d) EXPECT_EQ(signin::rowOf(d, c.claimed), c.rows[d - 1]) << "day " << d << ", " << c.claimed << " claimed";
    }
}

// Days up to the claimed count are Claimed and the one right after it depends on the flag:
// Tomorrow if today's claim is already made, Open if not. With 3 claimed, day 4 is the one that
// changes between the second and third cases. With 7 claimed there is no next day, so the flag has
// nothing to act on.
TEST(SignInRules, DayStates) {
    const struct {
        int claimed;
        bool today;
        DayState states[7];
    } cases[] = {
        {0, false, {DayState::Open, DayState::Later, DayState::Later, DayState::Later, DayState::Later, DayState::Later, DayState::Later}},
        {3, true, {DayState::Claimed, DayState::Claimed, DayState::Claimed, DayState::Tomorrow, DayState::Later, DayState::Later, DayState::Later}},
        {3, false, {DayState::Claimed, DayState::Claimed, DayState::Claimed, DayState::Open, DayState::Later, DayState::Later, DayState::Later}},
        {7, true, {DayState::Claimed, DayState::Claimed, DayState::Claimed, DayState::Claimed, DayState::Claimed, DayState::Claimed, DayState::Claimed}},
    };
    for (const auto& c : cases) {
        for (int d = 1; d <= 7; ++d) {
            EXPECT_EQ(signin::dayState(d, c.claimed, c.today), c.states[d - 1]) << "day " << d << ", " << c.claimed << " claimed";
        }
    }
}

TEST(SignInRules, RewardPairsSkipMalformedPieces) {
    // Three pieces must drop out: the empty one between two semicolons, "7" with one field, and
    // "2001,3,1" with three. A bad piece does not end the reading, so "8,50" behind them is still
    // found and the order of the good pairs is kept.
    const auto pairs = signin::readPairs("9,2000;10,10;;7;2001,3,1;8,50");
    // An ASSERT, since the lines below index into the vector and a shorter one would be read past
    // its end.
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].id, 9);
    EXPECT_EQ(pairs[0].count, 2000);
    EXPECT_EQ(pairs[1].id, 10);
    EXPECT_EQ(pairs[2].id, 8);
    EXPECT_EQ(pairs[2].count, 50);
    EXPECT_TRUE(signin::readPairs("").empty());
}

TEST(SignInRules, TheCountdownNeverGoesBelowZero) {
    EXPECT_EQ(signin::secondsLeft(1000, 400), 600);
    EXPECT_EQ(signin::secondsLeft(1000, 1000), 0);
    EXPECT_EQ(signin::secondsLeft(1000, 5000), 0) << "a device clock past the server's end";
    // The true difference is 4294967295, about twice what an int holds, so the subtraction has to
    // be done in a wider type and then limited. The smallest int is written as a difference
    // because 2147483648 is no int literal.
    EXPECT_EQ(signin::secondsLeft(2147483647, -2147483647 - 1), 2147483647);
}

// A VIP level with its threshold.
VIPData level(int v, int czzhuanshi) {
    VIPData row;
    row.id = v;
    row.viplevel = v;
    row.czzhuanshi = czzhuanshi;
    return row;
}

TEST(SignInRules, VipProgress) {
    // The row looked up is that of the next level, vip + 1, held at 5 for a VIP 5 player. The
    // percentage is cut, not rounded, and kept within 0 to 100: 5000 of 8000 is 62.5 and reads 62,
    // 400 of 300 reads 100, and -10 of 60 reads 0 while 60 + 10 = 70 remain. A threshold of 0, or
    // no row at all, reads as 100 percent, so nothing is divided by it.
    const std::vector<VIPData> levels = {level(1, 60), level(2, 300), level(3, 1000), level(4, 3000), level(5, 8000)};
    const struct {
        const char* why;
        std::vector<VIPData> levels;
        int vip;
        int accumulated;
        bool capped;
        signin::VipProgress expected;  // shown, threshold, next, percent, remaining
    } cases[] = {
        {"a new player", levels, 0, 30, true, {30, 60, 1, 50, 30}},
        {"past the threshold", levels, 1, 400, true, {400, 300, 2, 100, 0}},
        {"VIP 5 in the list", levels, 5, 9000, true, {8000, 8000, 5, 100, 0}},
        {"VIP 5 at building", levels, 5, 5000, false, {5000, 8000, 5, 62, 3000}},
        {"no levels: no threshold", {}, 2, 50, true, {50, 0, 3, 100, 0}},
        {"a threshold of 0", {level(1, 0)}, 0, 0, true, {0, 0, 1, 100, 0}},
        {"a negative total", levels, 0, -10, true, {-10, 60, 1, 0, 70}},
    };
    for (const auto& c : cases) {
        const signin::VipProgress p = signin::vipProgress(c.levels, c.vip, c.accumulated, c.capped);
        EXPECT_EQ(p.shown, c.expected.shown) << c.why;
        EXPECT_EQ(p.threshold, c.expected.threshold) << c.why;
        EXPECT_EQ(p.next, c.expected.next) << c.why;
        EXPECT_EQ(p.percent, c.expected.percent) << c.why;
        EXPECT_EQ(p.remaining, c.expected.remaining) << c.why;
    }
}

class SignInCredit : public EventsFixture {};

TEST_F(SignInCredit, EachRewardTypeCreditsItsOwnStock) {
    // Level 3 sits between the two VIP days below: the diamonds ask for 3 and double from 10 to
    // 20, item 3 asks for 4 and stays at 2.
    user().setVIPLevel(3);
    const struct {
        const char* why;
        signin::Day day;
        int coins;
        int diamonds;
        int ingredient4;
        int item3;
        int decorationSeconds;
    } cases[] = {
        {"ingredient 4", {1, 1, 4, 0, 5}, 0, 0, 5, 0, 0},
        {"coins", {2, 2, 9, 0, 500}, 500, 0, 0, 0, 0},
        {"diamonds doubled at VIP 3", {3, 2, 10, 3, 10}, 0, 20, 0, 0, 0},
        {"item 3", {4, 2, 3, 4, 2}, 0, 0, 0, 2, 0},
        {"decoration 2002 for seconds", {5, 3, 2002, 0, 86400}, 0, 0, 0, 0, 86400},
        {"an unknown type credits nothing", {6, 7, 9, 0, 100}, 0, 0, 0, 0, 0},
    };
    // The cases run on one player whose stocks add up, so every value is read just before the
    // credit and compared as a difference. All five stocks are checked in each case, which catches
    // a reward that lands in the wrong one.
    for (const auto& c : cases) {
        const int coins = user().getJinBi();
        const int diamonds = user().getZuanShi();
        const int ingredient = user().getCailiaoData()[4].num;
        const int item = user().getGameDaoJuNum(3);
        const int seconds = user().getZhuangShiData(2002)->shengyuTime;
        signin::creditDay(user(), c.day);
        EXPECT_EQ(user().getJinBi() - coins, c.coins) << c.why;
        EXPECT_EQ(user().getZuanShi() - diamonds, c.diamonds) << c.why;
        EXPECT_EQ(user().getCailiaoData()[4].num - ingredient, c.ingredient4) << c.why;
        EXPECT_EQ(user().getGameDaoJuNum(3) - item, c.item3) << c.why;
        EXPECT_EQ(user().getZhuangShiData(2002)->shengyuTime - seconds, c.decorationSeconds) << c.why;
    }
}

TEST_F(SignInCredit, APackCreditsDaysOfDecorationAndVipExperience) {
    const int coins = user().getJinBi();
    const int diamonds = user().getZuanShi();
    const int item = user().getGameDaoJuNum(6);
    const int experience = store().getInt("jileivipzuanshi", 0);
    const int seconds = user().getZhuangShiData(2001)->shengyuTime;
    // The count of a decoration means days here, so "2001,3" adds 3 * 86400 = 259200 seconds,
    // while a calendar day's decoration gives its number as seconds. The unknown id 99 stands last
    // and must leave the stocks below at their expected sums.
    signin::creditPairs(user(), signin::readPairs("9,2000;10,10;6,2;8,70;2001,3;99,5"));
    EXPECT_EQ(user().getJinBi() - coins, 2000);
    EXPECT_EQ(user().getZuanShi() - diamonds, 10);
    EXPECT_EQ(user().getGameDaoJuNum(6) - item, 2);
    EXPECT_EQ(store().getInt("jileivipzuanshi", 0) - experience, 70) << "8 is VIP experience";
    EXPECT_GE(user().getVIP(), 1) << "70 VIP diamonds reach VIP 1";
    EXPECT_EQ(user().getZhuangShiData(2001)->shengyuTime - seconds, 3 * 86400);
}

TEST_F(SignInCredit, MonthDaysOfTheTableStopAtTheMonthsLength) {
    const SXml& table = Singleton<SXmlManage>::getInstance()->createXml("xml/qiandao.xml");
    // Each month takes another group (3, 2 and 1) and another length. February shares group 3 with
    // May and August, which have 31 days, so its stop at 29 has to come from the length passed in.
    const struct {
        int month;
        std::size_t days;
    } cases[] = {{2, 29}, {4, 30}, {12, 31}};
    for (const auto& c : cases) {
        const std::vector<signin::Day> days = signin::monthDays(table, signin::monthGroup(c.month), signin::monthLength(c.month));
        ASSERT_EQ(days.size(), c.days) << "month " << c.month;
        // Size alone would let a gap or a repeat through; this checks that the days run 1, 2, 3
        // and on without one.
        for (std::size_t i = 0; i < days.size(); ++i) EXPECT_EQ(days[i].day, static_cast<int>(i) + 1);
    }
}

}  // namespace
