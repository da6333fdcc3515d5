#include "level_fixture.h"

namespace level {
namespace {

std::vector<int> ids(const std::vector<Recipe>& rs) {
    std::vector<int> out;
    for (const auto& r : rs) out.push_back(r.id);
    return out;
}

TEST(RecipeTables, BuildsTheLevelsTablesFromTheRows) {
    LevelSetup s = smallSetup();
    s.level.huoguoList = {101, 109, 103};  // 109 and 110 are not in the recipe rows
    RecipeTables t;
    t.build(s);
    EXPECT_EQ(ids(t.all()), (std::vector<int>{101, 102, 103, 104, 105, 106}));
    EXPECT_EQ(ids(t.dishes()), (std::vector<int>{101, 103, 102, 104}));
    // Rows 1..4 of the level table: 101 -> 101, 102; 103 -> 103, 104; 0 -> none; 105 -> 105, 106.
    EXPECT_EQ(ids(t.recognisable()), (std::vector<int>{101, 102, 103, 104, 105, 106}));
    EXPECT_EQ(t.buttons(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    ASSERT_NE(t.dish(103), nullptr);
    EXPECT_EQ(t.dish(103)->peiliaoList, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(t.dish(103)->lingshoujia, 10 + 10 + 11 + 12);
    EXPECT_EQ(t.dish(105), nullptr);
}

TEST(RecipeTables, ReadsNoLevelRowBeyondTheTable) {
    LevelSetup s = smallSetup();
    s.level.guanka_id = 2;
    RecipeTables t;
    t.build(s);
    EXPECT_EQ(ids(t.recognisable()), (std::vector<int>{101, 102, 103, 104}));
    s.level.guanka_id = 40;
    t.build(s);
    EXPECT_EQ(ids(t.recognisable()), (std::vector<int>{101, 102, 103, 104, 105, 106}));
}

TEST(RecipeTables, PricesKeepRetailAndPurchaseApart) {
    RecipeTables t;
    t.build(smallSetup());
    // Dish 101: retail base 10 + sides 8 + 9; purchase the sides' "jinjiayou" only.
    EXPECT_EQ(t.dishPrice(101).retail, 27);
    EXPECT_EQ(t.dishPrice(101).purchase, 7);
    EXPECT_EQ(t.dishPrice(999).retail, 0);
    // A pot counts the base's purchase too, at the quality of each code.
    const Price q1 = t.potPrice({101, 103, 104});
    EXPECT_EQ(q1.retail, 27);
    EXPECT_EQ(q1.purchase, 1 + 3 + 4);
    const Price q2 = t.potPrice({201, 203, 104});
    EXPECT_EQ(q2.purchase, 2 + 6 + 4);
}

TEST(RecipeTables, RecognisesPots) {
    RecipeTables t;
    t.build(smallSetup());
    const struct {
        std::vector<int> pot;
        int dish;
    } cases[] = {
        {{101, 103, 104}, 101},
        {{104, 103, 101}, 101},       // order plays no part
        {{102, 103, 104}, 102},       // the other base is another recipe
        {{101, 103, 104, 102}, 102},  // the last base put in counts
        {{201, 203, 204}, 101},       // quality plays no part
        {{101}, 0},                   // no side
        {{103, 104}, 0},              // no base
        {{101, 103}, 0},              // a side missing
        {{101, 103, 104, 105}, 0},    // a side too many
        {{101, 108}, 105},            // recognisable though not offered in this level
        {{101, 109}, 0},
    };
    for (const auto& c : cases) {
        std::string pot;
        for (int code : c.pot) pot += std::to_string(code) + " ";
        EXPECT_EQ(t.recognise(c.pot), c.dish) << pot;
    }
}

}  // namespace
}  // namespace level
