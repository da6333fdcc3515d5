/*
 * Checks the four usable items and the drinks: when each may act, what it changes in the level,
 * and what the host is told. A tap goes through the simulation, which either refuses with a note
 * or a bubble, opens the shop, or starts an effect that lands a little later. Stock and item
 * counts live in the player data, seats and cups in the level state. Tests that change setup, or
 * go through a table of cases, start the level again so that nothing carries over from one case to
 * the next.
 */
#include "level_fixture.h"

namespace level {
namespace {

struct HelpsTest : LevelTest {
    void SetUp() override { start(); }
};

// Running out of items 1, 2 and 4 asks the host for a shop page, and the level pauses only if that
// page really opens. Item 3 has no page, so its tap leaves the level running.
TEST_F(HelpsTest, ItemsWithNoneLeftOpenTheShop) {
    const struct {
        int item;
        const char* call;
    } cases[] = {{1, "shop 2"}, {2, "shop 3"}, {3, ""}, {4, "shop 4"}};
    for (const bool shopOpens : {true, false}) {
        for (const auto& c : cases) {
            start();
            host.calls.clear();
            host.shopOpens = shopOpens;
            sim.player().items[c.item] = 0;
            tap(itemTag(c.item));
            const std::string call = c.call;
            // Without a shop page on top nothing could resume the level: it keeps running.
            EXPECT_EQ(sim.paused(), shopOpens && !call.empty()) << c.item;
            EXPECT_EQ(call.empty() ? 0 : host.count(call), call.empty() ? 0 : 1) << c.item;
            EXPECT_FALSE(host.has("use " + std::to_string(c.item)));
        }
    }
}

// The note text tells the outcome: 1 for used, 3 for nothing to do at the moment, 2 for item 3 at
// closing time. The player starts with two of each item, and only a use takes one away.
TEST_F(HelpsTest, ItemsActOnlyWhenTheyCan) {
    const struct {
        int item;
        const char* situation;
        int text;
        bool used;
    } cases[] = {
        {1, "nobody seated", 3, false}, {1, "seated", 1, true},
        {2, "no cup missing", 3, false}, {2, "cup missing", 1, true},
        {3, "first 20 s", 3, false},    {3, "closing", 2, false},    {3, "after 20 s", 1, true},
        {4, "always", 1, true},
    };
    for (const auto& c : cases) {
        start();
        host.calls.clear();
        const std::string situation = c.situation;
        if (situation == "seated") seatCustomer(sim, 0, 1, 101, 30.0f);
        if (situation == "cup missing") {
            edit().cupShown[1] = false;
            edit().cupsRegen = true;
        }
        if (situation == "closing") {
            edit().elapsed = 95.0f;
            edit().closing = true;
        }
        if (situation == "after 20 s") edit().elapsed = 25.0f;
        tap(itemTag(c.item));
        EXPECT_EQ(sim.state().itemNote, c.item) << situation;
        EXPECT_EQ(sim.state().itemNoteText, c.text) << situation;
        EXPECT_EQ(host.has("use " + std::to_string(c.item)), c.used) << situation;
        EXPECT_EQ(sim.player().items[c.item], c.used ? 1 : 2) << situation;
        // The tap is reported to analytics even when the item is refused.
        EXPECT_TRUE(host.has("analytics daojushiyongcishu daojugoumaicishu " + std::to_string(c.item)));
        if (situation == "cup missing") {
            EXPECT_TRUE(sim.state().cupShown[1] && !sim.state().cupsRegen);
        }
        if (situation == "after 20 s") {
            // Item 3 turns the clock back by 20 s, so 25 becomes 5. During the first 20 s that
            // would fall below zero, and the item is refused there.
            EXPECT_FLOAT_EQ(sim.state().elapsed, 5.0f);
        }
        // Item 4 adds 5 to the stock of 20; the other items leave it alone.
        EXPECT_EQ(sim.player().stock[12], c.item == 4 ? 25 : 20);
        // The note's timer runs while the level is paused, so the bubble does not hang on a paused
        // level.
        sim.setPaused(true);
        run(sim, 2.1f);
        EXPECT_EQ(sim.state().itemNote, 0);  // the bubble goes after 2 s
    }
}

// Item 1 serves seats 0 and 2 in one go and passes over seat 1, which is already eating. The
// payments go through although the level is paused, and each served seat leaves one coin and no
// tip.
TEST_F(HelpsTest, ServingEveryoneSkipsTheEatingAndPaysThreeCourseCustomersInFull) {
    seatCustomer(sim, 0, 1, 101, 30.0f);
    seatCustomer(sim, 1, 2, 103, 30.0f);
    edit().seats[1].state = 3;  // eating: not served again
    seatCustomer(sim, 2, 11, 101, 30.0f, 2);
    // Puts the customer on its second course, with 85 already owed for the first. The reference
    // points into the customer list, so nobody else may be seated while it is in use.
    Customer& three = edit().customers.back();
    three.course = 1;
    three.caipuID2 = 103;
    three.jiage2 = sim.recipes().dishPrice(103);
    three.fukuan = 85;
    edit().seats[2].orderedDish = 103;
    for (int s : {0, 2}) edit().seats[s].waited = 10.0f;
    sim.setPaused(true);
    tap(kItem1);
    EXPECT_EQ(sim.state().seats[0].state, 3);
    EXPECT_EQ(sim.state().seats[0].coinAmount, 27 + 10);
    // Dish 103 at 43, plus 10, plus the 85 from the first course makes 138.
    EXPECT_EQ(sim.state().seats[2].coinAmount, 43 + 10 + 85);  // the course it is on plus what it paid
    // Only the sides 5, 6 and 7 of the current dish are counted, 18 in all; neither the base nor
    // the first course adds to it.
    EXPECT_EQ(sim.state().seats[2].coinPurchase, 5 + 6 + 7);
    EXPECT_EQ(sim.state().seats[1].pay, PendingPay::None);
    run(sim, 0.6f);
    EXPECT_EQ(sim.state().served, 2);
    EXPECT_EQ(LevelSimProbe::coins(sim).pendingTips(), 0);  // no tips
    EXPECT_EQ(sim.state().coinNodes.size(), 2u);
}

// Seats 0 and 3 both have 60 - 35 = 25 s left, and the lower seat wins the tie. Seat 1 has 200 s,
// and seat 4 is eating, so it is no candidate.
TEST_F(HelpsTest, DrinksCalmTheLeastPatientWaitingCustomer) {
    setup.player.facilityLevel[6] = 4;
    setup.player.facilityQuality[6] = 1;
    start();
    seatCustomer(sim, 0, 1, 101, 60.0f);
    seatCustomer(sim, 1, 2, 103, 200.0f);
    seatCustomer(sim, 3, 3, 104, 60.0f);
    seatCustomer(sim, 4, 3, 102, 30.0f);
    edit().seats[0].waited = 35.0f;  // 25 s left
    edit().seats[3].waited = 35.0f;  // 25 s left, a later seat on the tie
    edit().seats[4].state = 3;       // eating
    tap(kDrink2);
    EXPECT_EQ(sim.state().drinkSeat, 0);
    EXPECT_FALSE(sim.state().cupShown[1]);
    EXPECT_TRUE(host.has("drinks used 1"));
    // The drink lands 0.5 s after the tap: at 0.45 s it is still on its way, at 0.55 s it has
    // arrived and taken 22 s off the wait.
    run(sim, 0.45f);
    EXPECT_FLOAT_EQ(sim.state().seats[0].waited, 35.0f);  // it does not wait while the drink flies
    run(sim, 0.1f);
    EXPECT_EQ(sim.state().drinkSeat, -1);
    EXPECT_NEAR(sim.state().seats[0].waited, 35.0f - 22.0f, 0.1f);
    EXPECT_TRUE(sim.state().cupsRegen);
    EXPECT_TRUE(host.has("analytics shengjicishu tongjiyinliaoshiyongcishu"));

    tap(kDrink1);  // inside the 1.2-second lock
    EXPECT_TRUE(sim.state().cupShown[0]);
    // Brings the time since the first tap to 1.25 s, just past the 1.2-second lock.
    run(sim, 0.7f);
    tap(kDrink1);
    EXPECT_FALSE(sim.state().cupShown[0]);
    // The cups come back one by one every 30 - 4 - 1 seconds, counted from the first drink's
    // landing at 0.5 s.
    run(sim, 24.1f);
    EXPECT_FALSE(sim.state().cupShown[0]);
    run(sim, 0.2f);
    EXPECT_TRUE(sim.state().cupShown[0] && !sim.state().cupShown[1] && sim.state().cupsRegen);
    // The second cup is due at 50.5 s, but 40 s without a touch pause the level. The last tap was
    // at 1.25 s, so this touch keeps it running.
    sim.buttonEvent(kQuality1, TouchEvent::Began);
    run(sim, 25.0f);
    EXPECT_TRUE(sim.state().cupShown[1] && !sim.state().cupsRegen);
}

// In each case the cup stays and no seat is chosen, but the lock is set all the same. Only an
// empty restaurant gives the bubble; customers who are eating or still patient get no message.
TEST_F(HelpsTest, DrinksWithNobodyToCalm) {
    const struct {
        const char* situation;
        bool bubble;
    } cases[] = {{"nobody seated", true}, {"all eating", false}, {"plenty of patience", false}};
    for (const auto& c : cases) {
        start();
        host.calls.clear();
        const std::string situation = c.situation;
        if (situation == "all eating") {
            seatCustomer(sim, 0, 1, 101, 30.0f);
            edit().seats[0].state = 3;
        }
        if (situation == "plenty of patience") seatCustomer(sim, 0, 1, 101, 150.0f);
        tap(kDrink1);
        EXPECT_TRUE(sim.state().drinkLock) << situation;
        EXPECT_TRUE(sim.state().cupShown[0]) << situation;
        EXPECT_EQ(sim.state().drinkSeat, -1);
        EXPECT_EQ(host.has("bubble meiyounpc"), c.bubble) << situation;
    }
}

// The level is paused right after the tap, yet 0.6 s later, once the drink has landed, the guide
// has moved on by exactly one step.
TEST_F(HelpsTest, DrinkDuringGuideThreeAdvancesIt) {
    seatCustomer(sim, 0, 1, 101, 30.0f);
    tutorial.running = true;
    tutorial.flag = true;
    tutorial.level = 3;
    tap(kDrink1);
    sim.setPaused(true);
    run(sim, 0.6f);
    EXPECT_EQ(tutorial.nexts, 1);
}

// With 10 s of patience, a wait of 7.5 s leaves 2.5 s and the cups pulse; a wait of 1 s stops
// them. A player who has already used four drinks gets no pulse at all.
TEST_F(HelpsTest, CupsPulseWhileSomeoneIsImpatientForTheFirstDrinks) {
    for (const int used : {0, 4}) {
        setup.player.drinksUsed = used;
        start();
        seatCustomer(sim, 0, 1, 101, 10.0f);
        edit().seats[0].waited = 7.5f;
        sim.advance(kDt);
        EXPECT_EQ(sim.state().cupsPulsing, used < 4);
        edit().seats[0].waited = 1.0f;
        sim.advance(kDt);
        EXPECT_FALSE(sim.state().cupsPulsing);
    }
}

}  // namespace
}  // namespace level
