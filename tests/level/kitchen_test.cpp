/*
 * Follows a pot from the board to the belt. Taps put ingredients on the board, Make checks the
 * stock and matches the pot to a recipe, and a recognised pot cooks for a while before it leaves,
 * whereas an unknown one goes at once. Repeat uses the last recognised pot and leaves the board
 * alone. The tests also watch the stock, the shortage pages and the level 1 guides. Because tests
 * share one running level across several steps, the trash button is used to empty the board in
 * between.
 */
#include "level_fixture.h"

namespace level {
namespace {

struct KitchenTest : LevelTest {
    void SetUp() override { start(); }
    std::vector<int> boardIngredients() const {
        std::vector<int> out;
        // The last two digits of a code are the ingredient, so 105 stands for ingredient 5.
        for (int code : sim.state().board) out.push_back(code % 100);
        return out;
    }
};

// The time shrinks from 7 s with higher arguments but never reaches zero: the lowest result is 1
// microsecond. The stock picture changes at 5 and again at 1, with both values already belonging
// to the lower picture.
TEST(KitchenRules, CookingTimeAndStockPictures) {
    EXPECT_EQ(Kitchen::cookingMicrosFor(0, 0), 7000000);
    EXPECT_NEAR(Kitchen::cookingMicrosFor(10, 3), 3000000, 1);
    EXPECT_EQ(Kitchen::cookingMicrosFor(30, 4), 1);
    const int pictures[][2] = {{20, 1}, {6, 1}, {5, 2}, {2, 2}, {1, 3}, {0, 3}};
    for (const auto& p : pictures) EXPECT_EQ(Kitchen::stockPicture(p[0]), p[1]) << p[0];
}

// A board takes one base and up to five different sides, in any order. The base does not count
// towards the five, which is why the last row still accepts 1 after five sides. Each refused tap
// gives one bubble and leaves the board as it was.
TEST_F(KitchenTest, TheBoardRefusesWhatDoesNotFit) {
    const struct {
        std::vector<int> taps;
        std::vector<int> board;
        int refused;
    } cases[] = {
        {{1, 3, 4}, {1, 3, 4}, 0},
        {{3, 3}, {3}, 1},                        // an ingredient already there
        {{1, 2}, {1}, 1},                        // a second base
        {{3, 4, 5, 6, 7, 8}, {3, 4, 5, 6, 7}, 1},  // a sixth side
        {{3, 4, 5, 6, 7, 1}, {3, 4, 5, 6, 7, 1}, 0},
    };
    for (const auto& c : cases) {
        host.calls.clear();
        tap(kTrash);
        for (int t : c.taps) tap(t);
        EXPECT_EQ(boardIngredients(), c.board);
        EXPECT_EQ(host.count("bubble shicaiguoduo"), c.refused);
    }
}

// With none left the ingredient is not placed and the shortage page opens; with 1 or 2 left it is
// placed and a guide begins. The level is not restarted between the rows, so the guide for 1
// having run does not hold back the one for 2.
TEST_F(KitchenTest, ShortagesOpenThePageAndTheGuidesOnce) {
    const struct {
        int stock;
        const char* call;
        int guide;
        bool placed;
    } cases[] = {
        {0, "shortage 5", 0, false},
        {1, "shortage guide 1", 1003, true},
        {2, "shortage guide 2", 1006, true},
    };
    for (const auto& c : cases) {
        tap(kTrash);
        tutorial.begun.clear();
        sim.player().stock[5] = c.stock;
        tap(5);
        EXPECT_TRUE(host.has(c.call)) << c.stock;
        EXPECT_EQ(tutorial.begun, c.guide ? std::vector<int>{c.guide} : std::vector<int>{});
        EXPECT_EQ(boardIngredients() == std::vector<int>{5}, c.placed);
        // The guide's ingredient is compared only in rows that begin a guide; the other row
        // compares 5 with itself.
        EXPECT_EQ(c.guide ? tutorial.ingredient : 5, 5);
        tap(kTrash);
        tutorial.begun.clear();
        tap(5);  // the guides run the first time only
        EXPECT_TRUE(tutorial.begun.empty());
    }
}

TEST_F(KitchenTest, MakeCooksARecognisedPotFromStock) {
    tap(kMake);
    EXPECT_TRUE(host.has("bubble meiyoushicai"));
    makeDish(sim, 103);
    EXPECT_TRUE(sim.state().cooking);
    EXPECT_FALSE(sim.state().makeTouchable);
    EXPECT_EQ(sim.state().currentDish, 103);
    EXPECT_TRUE(sim.state().board.empty());
    EXPECT_EQ(sim.state().lastPot, (std::vector<int>{101, 105, 106, 107}));
    ASSERT_EQ(sim.state().cookingPot.size(), 1u);
    EXPECT_EQ(sim.state().cookingPot[0].price.retail, 43);
    EXPECT_EQ(sim.state().cookingPot[0].price.purchase, 1 + 5 + 6 + 7);
    for (const char* call : {"stock 5 -1", "stock 6 -1", "stock 7 -1", "effect zhizuo"})
        EXPECT_TRUE(host.has(call)) << call;
    EXPECT_FALSE(host.has("stock 1 -1"));  // the bases are not used up
    EXPECT_EQ(sim.player().stock[5], 19);

    host.calls.clear();
    tap(1);
    // Ingredient 1 is on the board, yet the answer is the same bubble as for an empty board.
    tap(kMake);  // refused while cooking
    EXPECT_TRUE(host.has("bubble meiyoushicai"));
    tap(kTrash);

    // Cooking takes 7 s: at 6.9 s the pot is still on, at 7.05 s it is done. The Make button stays
    // locked a little longer and is back by 7.15 s.
    run(sim, 6.9f);
    EXPECT_TRUE(sim.state().cooking);
    EXPECT_GT(sim.state().cookingPercent, 0);
    run(sim, 0.15f);
    EXPECT_FALSE(sim.state().cooking);
    EXPECT_TRUE(host.has("effect chenggong"));
    EXPECT_EQ(sim.state().currentDish, 0);
    EXPECT_TRUE(sim.state().pot.empty());
    EXPECT_EQ(sim.state().potsInFlight(), 1);
    EXPECT_TRUE(sim.state().cookingPot.empty());
    run(sim, 0.1f);
    EXPECT_TRUE(sim.state().makeTouchable);
}

// An unknown pot enters the belt as dish 0 without cooking. It is not remembered as the last pot,
// so Repeat cannot bring it back, and on level 1 it adds to the bad pots.
TEST_F(KitchenTest, UnrecognisedPotGoesToTheBeltAtOnce) {
    setup.player.currentLevel = 1;
    start();
    tap(1);
    tap(3);
    tap(5);
    tap(kMake);
    EXPECT_FALSE(sim.state().cooking);
    ASSERT_EQ(sim.state().entering.size(), 1u);
    EXPECT_EQ(sim.state().entering[0].dish, 0);
    EXPECT_TRUE(sim.state().pot.empty());
    EXPECT_TRUE(sim.state().lastPot.empty());
    EXPECT_TRUE(host.has("effect zuocuo"));
    EXPECT_TRUE(host.has("stock 3 -1"));  // it costs its sides all the same
    EXPECT_EQ(sim.state().badPotsL1, 1);
    run(sim, 0.15f);
    EXPECT_TRUE(sim.state().makeTouchable);
}

// The stock of the whole pot has to suffice before anything is taken. Ingredient 3 stays at 20
// although only 4 is missing, and the board is kept, so the player can try again.
TEST_F(KitchenTest, AMakeStoppedByMissingStockTakesNothing) {
    tap(1);
    tap(3);
    tap(4);
    sim.player().stock[4] = 0;  // sold out after it went on the board
    tap(kMake);
    EXPECT_TRUE(host.has("shortage 4"));
    EXPECT_FALSE(host.has("stock 3 -1"));
    EXPECT_EQ(sim.player().stock[3], 20);
    EXPECT_EQ(boardIngredients(), (std::vector<int>{1, 3, 4}));
    EXPECT_TRUE(sim.state().pot.empty());
    EXPECT_FALSE(sim.state().cooking);
    EXPECT_TRUE(sim.state().makeTouchable);
}

TEST_F(KitchenTest, RepeatMakesTheLastRecognisedPotAgain) {
    tap(kRepeat);
    EXPECT_FALSE(sim.state().cooking);  // nothing made yet
    makeDish(sim, 101);
    // Goes on the board to show later that Repeat cooks from the remembered pot and leaves this
    // ingredient where it is.
    tap(3);
    tap(kRepeat);  // ignored while cooking
    EXPECT_EQ(sim.player().stock[3], 19);
    // Covers the 7 s of cooking and the short lock on the button that follows.
    run(sim, 7.2f);
    tap(kRepeat);
    EXPECT_TRUE(sim.state().cooking);
    EXPECT_EQ(sim.state().currentDish, 101);
    EXPECT_EQ(sim.player().stock[3], 18);
    EXPECT_EQ(boardIngredients(), std::vector<int>{3});  // the board is not touched

    run(sim, 7.2f);
    // Repeat has the same all-or-nothing stock check: with 4 missing, ingredient 3 stays at 18.
    sim.player().stock[4] = 0;
    tap(kRepeat);
    EXPECT_FALSE(sim.state().cooking);
    EXPECT_TRUE(host.has("shortage 4"));
    EXPECT_EQ(sim.player().stock[3], 18);
}

// The guide is switched on only after the pot is cooking, so it is the finished pot, at 7 s, that
// pauses the level and moves the guide on by one step.
TEST_F(KitchenTest, LevelOneGuidePausesWhenThePotIsCooked) {
    setup.player.currentLevel = 1;
    start();
    makeDish(sim, 101);
    tutorial.running = true;
    tutorial.flag = true;
    tutorial.level = 1;
    run(sim, 7.1f);
    EXPECT_TRUE(sim.paused());
    EXPECT_EQ(tutorial.nexts, 1);
    EXPECT_EQ(sim.state().goodPotsL1, 1);
}

TEST_F(KitchenTest, GuideOnesTrailingStateLetsTheCookedPotGoOn) {
    // After guide 1 the manager stays active with no guide (id -1) and the flag off: the next
    // cooked pot must neither pause the level nor advance anything.
    setup.player.currentLevel = 1;
    start();
    makeDish(sim, 101);
    tutorial.running = true;
    tutorial.level = -1;
    run(sim, 7.1f);
    EXPECT_FALSE(sim.paused());
    EXPECT_EQ(tutorial.nexts, 0);
}

}  // namespace
}  // namespace level
