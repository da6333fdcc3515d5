// The chest screen's rules: free draws, the special-draw marker, the gate of each draw, the
// prize ids read from a hostile answer, the ingredient spots and what a prize credits.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/storage/BaoXiangRules.h"
#include "tests/support/GameFixture.h"

namespace {

using baoxiang::Chest;
using baoxiang::Gate;

// Checks the chest rules as plain functions: state goes in as numbers and the decision comes back,
// with no screen or request involved. The rules follow one draw through its life, from whether it
// is free and allowed, through the ids in the answer, to the spot each ingredient takes and what
// is credited. Times are in seconds and compared with a server time passed in by the caller. Prize
// amounts come from the game's own XML tables.
class ChestRules : public support::GameFixture {
protected:
    static const SXml& xml(const char* path) { return Singleton<SXmlManage>::getInstance()->createXml(path); }
};

TEST_F(ChestRules, FreeDrawsFollowTheServerClockAndCount) {
    // The arguments are draws left, the time the next one is due, and now. The due time itself
    // already counts, so 100 at 100 is free.
    EXPECT_TRUE(baoxiang::freeShiCai(1, 100, 100));
    EXPECT_FALSE(baoxiang::freeShiCai(1, 101, 100)) << "before its time";
    EXPECT_FALSE(baoxiang::freeShiCai(0, 0, 100)) << "none left today";
    // The decoration chest has no daily count, only a due time.
    EXPECT_TRUE(baoxiang::freeZhuangShi(100, 100));
    EXPECT_FALSE(baoxiang::freeZhuangShi(101, 100));
    EXPECT_FALSE(baoxiang::chestDot(9, 1, 0, 0, 100)) << "the chests open at level 10";
    // Level, ingredient draws left, the two due times, now. The ingredient chest has no draws
    // left, but the decoration chest was due at 50.
    EXPECT_TRUE(baoxiang::chestDot(10, 0, 0, 50, 100)) << "the decoration chest alone";
    EXPECT_TRUE(baoxiang::chestDot(10, 1, 50, 200, 100)) << "the ingredient chest alone";
    EXPECT_FALSE(baoxiang::chestDot(10, 0, 50, 200, 100));
}

TEST_F(ChestRules, TheMarkerCountsDownToTheSpecialDraw) {
    const struct {
        int zscjcs;
        bool special;
        int left;
    } cases[] = {{19, true, 0}, {9, true, 0}, {13, false, 6}, {0, false, 9}, {20, false, 9}, {-1, true, 0}};
    for (const auto& c : cases) {
        // The special draw comes at every counter ending in 9, so 13 leaves 9 - 3 = 6 and 20
        // starts over at 9. A counter of -1 counts as special with 0 left, not as a larger
        // distance.
        const baoxiang::Marker m = baoxiang::marker(c.zscjcs);
        EXPECT_EQ(m.special, c.special) << c.zscjcs;
        EXPECT_EQ(m.left, c.left) << c.zscjcs;
    }
}

TEST_F(ChestRules, DrawGates) {
    const struct {
        Chest chest;
        bool free;
        int diamonds, counter;
        Gate gate;
        int caozuo, after;
        const char* why;
    } cases[] = {
        {Chest::ShiCai, true, 0, 0, Gate::Send, 1, 0, "free: no other check"},
        {Chest::ZhuangShi, true, 0, 0, Gate::Send, 2, 0, "free decoration"},
        {Chest::ShiCai, false, 15, 30, Gate::NeedDiamonds, 3, 30, "15 diamonds are short of 16"},
        {Chest::ShiCai, false, 16, 30, Gate::Send, 3, 29, "paid lowers the count"},
        {Chest::ShiCai, false, 16, 0, Gate::Exhausted, 3, 0, "no draws left"},
        {Chest::ZhuangShi, false, 67, 5, Gate::NeedDiamonds, 4, 5, "68 for a decoration"},
        {Chest::ZhuangShiTen, false, 650, 5, Gate::Send, 5, 0, "ten with 5 left leaves 0"},
        {Chest::ZhuangShiTen, true, 650, 30, Gate::Send, 5, 20, "the ten-draw is never free"},
        {Chest::ZhuangShiTen, false, 649, 30, Gate::NeedDiamonds, 5, 30, "650 for ten"},
    };
    for (const auto& c : cases) {
        // A free single draw skips both the price and the count. A paid one lowers the count by 1
        // and the ten-draw by 10, never below 0: 30 gives 20, 5 gives 0. A draw that is not sent
        // leaves the count as it was.
        const baoxiang::DrawPlan plan = baoxiang::planDraw(c.chest, c.free, c.diamonds, c.counter);
        EXPECT_EQ(plan.gate, c.gate) << c.why;
        // caozuo is filled in even when the draw is held back: 1 and 2 are the free draws, 3 and 4
        // the paid ones, 5 the ten-draw.
        EXPECT_EQ(plan.caozuo, c.caozuo) << c.why;
        EXPECT_EQ(plan.counterAfter, c.after) << c.why;
    }
}

TEST_F(ChestRules, PrizeIdsSurviveAHostileAnswer) {
    const struct {
        const char* result;
        int caozuo;
        std::vector<int> ids;
        const char* why;
    } cases[] = {
        {R"({"lengthID":3,"prizeID_table":[4,5,6,7]})", 1, {4, 5, 6}, "as many as stated"},
        {R"({"lengthID":50,"prizeID_table":[4,5]})", 3, {4, 5}, "no more than the array holds"},
        {R"({"lengthID":20,"prizeID_table":[1,2,3,4,5,6,7,8,9,10,11,12,13]})", 5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         "no more than 11"},
        {R"({"lengthID":-3,"prizeID_table":[4]})", 1, {}, "a negative count"},
        {R"({"lengthID":4,"prizeID_table":[0,"x",-2,9]})", 1, {9}, "empty and malformed slots are left out"},
        {R"({"lengthID":11,"prizeID_table":[8,9]})", 4, {8}, "the single draw takes the first"},
        {R"({"lengthID":3,"prizeID_table":{"1":2}})", 1, {}, "not an array"},
        {R"({"lengthID":3})", 1, {}, "no table"},
    };
    for (const auto& c : cases) {
        rapidjson::Document doc;
        doc.Parse(c.result);
        // The slots read are the smallest of lengthID, the array's size and 11; bad slots are
        // dropped only afterwards. So a length of 4 over [0,"x",-2,9] gives just 9. For caozuo 4
        // one slot is read, whatever length is stated.
        EXPECT_EQ(baoxiang::prizeIds(doc, c.caozuo), c.ids) << c.why;
    }
}

TEST_F(ChestRules, IngredientSpotsAreNumberedFromOne) {
    // Three prizes use spots 1 to 3; the other draw sizes checked here start at 4.
    EXPECT_EQ(baoxiang::shiCaiSpot(0, 3), 1);
    EXPECT_EQ(baoxiang::shiCaiSpot(2, 3), 3);
    EXPECT_EQ(baoxiang::shiCaiSpot(0, 2), 4);
    EXPECT_EQ(baoxiang::shiCaiSpot(1, 2), 5);
    EXPECT_EQ(baoxiang::shiCaiSpot(0, 1), 4);
    // Index 6 would land on 4 + 6 = 10, so it is held at 5.
    EXPECT_EQ(baoxiang::shiCaiSpot(6, 7), 5) << "a longer draw stays on the last spot";
}

TEST_F(ChestRules, WhatAPrizeCredits) {
    const SXml& prizes = xml("xml/prize.xml");
    const baoxiang::ShiCaiPrize coins = baoxiang::shiCaiPrize(prizes, 31, 2);
    // The expected amount is read from the same row, so the check tests the doubling and survives
    // a change to the table.
    EXPECT_EQ(coins.coins, 2 * prizes.getIntFoyID(31, "amount", 0)) << "a coin prize doubled";
    EXPECT_EQ(coins.ingredient, 0);
    const baoxiang::ShiCaiPrize units = baoxiang::shiCaiPrize(prizes, 3, 1);
    // For this row the ingredient has the same id as the prize, and the row grants two units of
    // it.
    EXPECT_EQ(units.ingredient, 3);
    EXPECT_EQ(units.amount, 2);
    EXPECT_EQ(baoxiang::shiCaiPrize(prizes, 999, 1).amount, 0) << "an unknown row credits nothing";

    const SXml& decorations = xml("xml/prize_zs.xml");
    // The seconds below are written out for a 3-day row (3 * 86400 = 259200), so stop here if the
    // table no longer says 3.
    ASSERT_EQ(decorations.getIntFoyID(13, "maxtime", 0), 3);
    const baoxiang::ZhuangShiPrize three = baoxiang::zhuangShiPrize(decorations, 13, 1);
    EXPECT_EQ(three.seconds, 259200) << "3 days";
    // The last argument multiplies the duration, as it does the coins above.
    EXPECT_EQ(baoxiang::zhuangShiPrize(decorations, 13, 2).seconds, 2 * 259200);
    EXPECT_EQ(baoxiang::zhuangShiPrize(decorations, 0, 1).zsid, 0) << "an empty slot grants nothing";
}

}  // namespace
