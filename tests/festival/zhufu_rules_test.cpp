// The blessing tree's rules: its stage from the blessing time and the game clock, the reward
// row a draw picks, the shipped reward table, and the reading of an answer's message.
#include <climits>

#include "game/festival/ZhuFuRules.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "tests/support/GameFixture.h"

namespace {

using zhufurules::Outcome;
using zhufurules::Reward;
using zhufurules::Stage;

TEST(ZhuFuRules, StageFromTheBlessingTimeAndTheClock) {
    struct Case { int t, now; Stage stage; const char* why; };
    const Case cases[] = {
        {-1, 1000, Stage::Empty, "nothing planted"},
        {1001, 1000, Stage::Growing, "one second left"},
        {1000, 1000, Stage::Ready, "due now"},
        {5, 1000, Stage::Ready, "long due"},
        {INT_MAX, INT_MIN, Stage::Growing, "no overflow far ahead"},
        {INT_MIN, INT_MAX, Stage::Ready, "no overflow far behind"},
        {0, 0, Stage::Ready, "a clock at 0"},
    };
    for (const Case& c : cases) EXPECT_EQ(zhufurules::stageOf(c.t, c.now), c.stage) << c.why;
}

TEST(ZhuFuRules, ADrawPicksTheRowWhereTheRunningSumReachesIt) {
    // Row 1 has no odds: r = 0 lands on row 2, the first with odds; the rows sum to 90, so a
    // draw of 90 or more gives row 0.
    std::vector<Reward> rows(18);
    rows[0].odds = 40;  // row 0's own odds are never counted
    rows[2].odds = 50;
    rows[3].odds = 30;
    rows[17].odds = 10;
    const std::pair<int, int> cases[] = {{0, 2}, {49, 2}, {50, 3}, {79, 3}, {80, 17}, {89, 17}, {90, 0}, {99, 0}};
    for (const auto& [r, row] : cases) EXPECT_EQ(zhufurules::drawRow(rows, r), row) << r;
    EXPECT_EQ(zhufurules::drawRow(std::vector<Reward>(18), 0), 0) << "no odds at all";
}

TEST(ZhuFuRules, MessagesAreReadAgainstTheFourTexts) {
    const auto outcome = [](const std::string& m) { return zhufurules::outcomeOf(m, "planted", "again", "harvested", "wait"); };
    EXPECT_EQ(outcome("planted"), Outcome::Planted);
    EXPECT_EQ(outcome("again"), Outcome::Repeated);
    EXPECT_EQ(outcome("harvested"), Outcome::Harvested);
    EXPECT_EQ(outcome("wait"), Outcome::NotYet);
    EXPECT_EQ(outcome("something else"), Outcome::Other);
    EXPECT_EQ(outcome(""), Outcome::Other);
}

class ZhuFuTable : public support::GameFixture {};

TEST_F(ZhuFuTable, TheShippedTableHasEighteenRowsWhoseOddsMakeAHundred) {
    const std::vector<Reward> rows =
        zhufurules::readRewards(Singleton<SXmlManage>::getInstance()->createXml("xml/zhufujiangli.xml"));
    ASSERT_EQ(rows.size(), 18u);
    int sum = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        sum += rows[i].odds;
        EXPECT_TRUE(rows[i].type == zhufurules::kIngredientReward || rows[i].type == zhufurules::kPropReward) << i;
        EXPECT_GT(rows[i].num, 0) << i;
        EXPECT_FALSE(rows[i].name.empty()) << i;
    }
    EXPECT_EQ(sum, 100);
    struct Case { Reward reward; const char* image; const char* label; };
    const Case cases[] = {
        {{0, 0, 1, 3, 5, "肥牛"}, "jishi/js03.png", "肥牛X5"},
        {{0, 0, 2, 9, 2000, "金币"}, "sddaoju/daoju209.png", "金币X2000"},
        {{0, 0, 7, 9, 1, "?"}, "", "?X1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zhufurules::rewardImage(c.reward), c.image);
        EXPECT_EQ(zhufurules::rewardLabel(c.reward), c.label);
    }
}

}  // namespace
