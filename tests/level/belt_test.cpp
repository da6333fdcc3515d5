/*
 * Checks the belt of the level simulation: how pots enter, move, reach a seat, go round again and
 * are paid for. Tests plant pots and customers by writing the state through edit(), then let time
 * pass with run() or advance(), or step the belt alone with zero time through LevelSimProbe. A
 * customer's last delivery sets the seat's state to 3 and fixes its coin amount; the end of the
 * meal decides the tip and leaves a coin, and the coin's landing adds the money and frees the
 * seat. Several tests depend on this order.
 */
#include "level_fixture.h"

namespace level {
namespace {

struct BeltTest : LevelTest {
    void SetUp() override { start(); }
    // A cooked pot of dish waiting to enter the belt.
    int queuePot(int dish, int retail = 20, int purchase = 7) {
        Pot pot;
        pot.id = ++edit().nextPotId;
        pot.dish = dish;
        pot.price = {retail, purchase};
        pot.x = LevelSimProbe::ctx(sim).entryX();
        edit().entering.push_back(pot);
        return pot.id;
    }
    // A pot standing in front of seat s on the belt.
    void potAt(int s, int dish, int retail, int purchase = 7) {
        // Queues the pot, then moves it to the belt by hand, which skips the entry spacing. Its x
        // is exactly the seat's delivery point, so a belt step of zero time can deliver it.
        queuePot(dish, retail, purchase);
        edit().entering.back().x = setup.geometry.deliveryX[s];
        edit().belt.push_back(edit().entering.back());
        edit().entering.pop_back();
    }
    bool onBelt(int id) const {
        const auto& b = sim.state().belt;
        return std::any_of(b.begin(), b.end(), [id](const Pot& p) { return p.id == id; });
    }
    // Runs until the seat's customer is eating (or the time is up).
    void runUntilEating(int seat, float seconds) {
        for (int i = 0; i < int(seconds * 60) && sim.state().seats[seat].state != 3; ++i) sim.advance(kDt);
    }
};

TEST(BeltSpeed, FollowsTheBeltFacility) {
    // The speed does not rise throughout: at pz 4 it drops from 1280 at ch 20 to 1024 at ch 30.
    const struct {
        int ch, pz;
        float speed;
    } cases[] = {{0, 0, 78.77f}, {10, 3, 170.67f}, {19, 4, 832.5f}, {20, 4, 1280.0f}, {30, 4, 1024.0f}};
    for (const auto& c : cases) EXPECT_NEAR(Belt::speedFor(c.ch, c.pz), c.speed, 0.05f) << c.ch;
}

TEST_F(BeltTest, PotsEnterOneSpacingApartAndMoveLeft) {
    const int first = queuePot(103);
    queuePot(103);
    float entered[2] = {0.0f, 0.0f};
    for (int i = 1; i < 200 && sim.state().belt.size() < 2; ++i) {
        sim.advance(kDt);
        if (sim.state().belt.size() == 1 && entered[0] == 0.0f) entered[0] = float(i) * kDt;
        if (sim.state().belt.size() == 2) entered[1] = float(i) * kDt;
    }
    // One spacing is 850 / 13 = 65.4 points, at 78.8 points per second.
    EXPECT_NEAR(entered[0], 0.83f, 0.02f);
    EXPECT_NEAR(entered[1] - entered[0], 0.83f, 0.02f);
    ASSERT_EQ(sim.state().belt.size(), 2u);
    EXPECT_TRUE(onBelt(first));
    EXPECT_EQ(sim.state().belt[0].id, first);
    // A pot enters fourteen spacings along, 14 * 65.4 = 915.4; by then the one before it is at
    // 850.
    EXPECT_NEAR(sim.state().belt[1].x, 850.0f / 13.0f * 14.0f, 1.5f);
    EXPECT_NEAR(sim.state().belt[1].x - sim.state().belt[0].x, 850.0f / 13.0f, 1.5f);
}

TEST_F(BeltTest, DeliversWithinTwentyPointsOfTheSeatAndPays) {
    seatCustomer(sim, 0, 1, 103, 10.0f);  // 35 % left at the meal's end: no tip
    queuePot(103, 30, 9);
    bool seenWindow = false;
    for (int i = 0; i < 60 * 10 && sim.state().seats[0].state != 3; ++i) {
        sim.advance(kDt);
        for (const Pot& p : sim.state().belt) seenWindow = seenWindow || std::abs(p.x - 400.0f) < 20.0f;
    }
    EXPECT_FALSE(seenWindow);  // delivered on the first frame inside the window
    ASSERT_EQ(sim.state().seats[0].state, 3);
    EXPECT_TRUE(sim.state().belt.empty());
    EXPECT_EQ(sim.state().seats[0].figure, Figure::Eat);
    // The bonus is half the seconds left at delivery, cut to a whole coin: with 3.5 seconds left,
    // 30 + 1.75 gives 31.
    const float left = 10.0f - sim.state().seats[0].waited;
    EXPECT_EQ(sim.state().seats[0].coinAmount, int(30.0 + 0.5 * left));
    EXPECT_EQ(sim.state().seats[0].coinPurchase, 9);
    run(sim, 2.0f);  // the meal ends: pays (no tip below 70 % left) and leaves a coin
    EXPECT_EQ(sim.state().served, 1);
    EXPECT_TRUE(sim.state().customers.empty());
    ASSERT_EQ(sim.state().coinNodes.size(), 1u);
    EXPECT_TRUE(sim.state().seats[0].taken);  // until the coin lands
    run(sim, 7.6f);
    EXPECT_FALSE(sim.state().seats[0].taken);
    EXPECT_EQ(sim.state().coins, int(30.0 + 0.5 * left));
}

TEST_F(BeltTest, PayAmount) {
    // Without upgrades the amount is retail plus half the seconds left, cut down: 20 + 5.45 gives
    // 25. Row three gets 106 where that sum gives 100, and row four 99 where it gives 102.
    const struct {
        int retail, zs5, pz3;
        float left;
        int amount;
    } cases[] = {{20, 0, 0, 10.0f, 25}, {20, 0, 0, 10.9f, 25}, {100, 2, 0, 0.5f, 106},
                 {100, 0, 3, 4.0f, 99}, {1500, 0, 0, 2.0f, 1501}};
    for (const auto& c : cases) {
        setup.player.decorationQuality[5] = c.zs5;
        setup.player.facilityQuality[3] = c.pz3;
        start();
        seatCustomer(sim, 5, 1, 103, 100.0f);
        edit().seats[5].waited = 100.0f - c.left;
        potAt(5, 103, c.retail);
        ASSERT_TRUE(LevelSimProbe::belt(sim).advance(0.0f));
        EXPECT_EQ(sim.state().seats[5].state, 3);
        EXPECT_EQ(sim.state().seats[5].coinAmount, c.amount) << c.retail << " " << c.left;
    }
}

TEST_F(BeltTest, TipThresholds) {
    // The share left must exceed the bar, not equal it: 67 % passes a bar of 66 % and 66 % does
    // not. The last row raises slots 1 and 3 together and gets 45 instead of 30.
    const struct {
        float waited;
        int zs1, zs2, zs3;
        int tip;
    } cases[] = {
        {30.0f, 0, 0, 0, 0},  // 70 % left: no tip
        {29.0f, 0, 0, 0, 30},
        {33.0f, 0, 1, 0, 30},  // a decoration in slot 2 lowers the bar to 66 %
        {34.0f, 0, 1, 0, 0},
        {0.0f, 1, 0, 2, 45},
    };
    for (const auto& c : cases) {
        setup.player.decorationQuality = {0, c.zs1, c.zs2, c.zs3, 0, 0};
        start();
        sim.setPaused(true);  // only the timers run
        seatCustomer(sim, 1, 1, 103, 100.0f);
        // Taken after start() and read again after advance(), so it relies on the seats staying in
        // place in the state.
        Seat& seat = edit().seats[1];
        seat.waited = c.waited;
        seat.state = 3;
        seat.coinAmount = 50;
        // The movement is due to end now, so the next step finds the meal over and decides the
        // tip.
        seat.playUntil(Figure::Eat, 0, FigureWait::Eating, sim.state().now);
        sim.advance(kDt);
        EXPECT_EQ(seat.figure, c.tip ? Figure::Happy : Figure::Leave) << c.waited;
        run(sim, 0.5f);
        EXPECT_EQ(sim.state().served, 1);
        EXPECT_EQ(LevelSimProbe::coins(sim).pendingTips(), c.tip ? 1 : 0);
        run(sim, 8.0f);
        EXPECT_EQ(sim.state().coins, 50 + c.tip) << c.waited;
    }
}

TEST_F(BeltTest, TwoCustomersWithTheSameDish) {
    seatCustomer(sim, 0, 1, 103, 60.0f);
    seatCustomer(sim, 3, 2, 103, 60.0f);
    // One pot for two orders: seats reserve by dish, so both hold a reservation until one is
    // served. The pot is on the belt after 0.83 seconds, just inside the run below.
    queuePot(103);
    run(sim, 0.9f);
    EXPECT_EQ(sim.state().seats[0].reservedDish, 103);
    EXPECT_EQ(sim.state().seats[3].reservedDish, 103);
    EXPECT_GE(sim.state().seats[0].state, 4);
    runUntilEating(3, 6.0f);  // seat 3 comes first along the belt
    ASSERT_EQ(sim.state().seats[3].state, 3);
    EXPECT_EQ(sim.state().seats[0].figure, Figure::Disappointed);
    EXPECT_NE(sim.state().seats[0].state, 3);
    run(sim, 1.1f);  // the disappointed movement ends: every reservation is dropped
    EXPECT_EQ(sim.state().seats[0].reservedDish, 0);
    EXPECT_EQ(sim.state().seats[0].state, 1);
    EXPECT_EQ(sim.state().seats[3].state, 3);
    EXPECT_EQ(sim.state().reservations, 0);
}

TEST_F(BeltTest, AnEatingCustomerLetsAMatchingPotPass) {
    seatCustomer(sim, 3, 1, 103, 60.0f);
    seatCustomer(sim, 0, 2, 103, 60.0f);
    edit().seats[3].state = 3;
    // This meal outlasts the test, so seat 3 cannot go back to waiting and take the pot.
    edit().seats[3].playUntil(Figure::Eat, 0, FigureWait::Eating, 1e9);
    queuePot(103);
    runUntilEating(0, 10.0f);
    EXPECT_EQ(sim.state().seats[0].state, 3);
    EXPECT_TRUE(sim.state().belt.empty());
}

TEST_F(BeltTest, AnUnorderedPotGoesRoundAgain) {
    // Pots turn back to the entry only while somebody is seated, so this customer gets patience
    // enough to outlast the lap.
    seatCustomer(sim, 0, 1, 101, 1000.0f);
    const int id = queuePot(104);
    run(sim, 14.0f);  // past the end of the belt and back to the entry
    ASSERT_EQ(sim.state().belt.size() + sim.state().entering.size(), 1u);
    // After the lap the pot may be on the belt or still waiting at the entry, so both places are
    // looked at.
    const Pot& pot = sim.state().belt.empty() ? sim.state().entering.front() : sim.state().belt.front();
    EXPECT_EQ(pot.id, id);
    EXPECT_GT(pot.x, 800.0f);
    EXPECT_FALSE(pot.lastLap);
}

TEST_F(BeltTest, WithNobodySeatedPotsKeepMovingLeft) {
    queuePot(104);
    // After about 0.83 seconds at the entry, 19.2 seconds at 78.8 points each carry the pot from
    // 915 to about -595.
    run(sim, 20.0f);
    ASSERT_EQ(sim.state().belt.size(), 1u);
    EXPECT_LT(sim.state().belt[0].x, -500.0f);
}

TEST_F(BeltTest, AnUnrecognisedPotMakesOneMoreLapAndGoes) {
    seatCustomer(sim, 0, 1, 101, 1000.0f);
    // Dish 0 stands for the unrecognised pot. The first lap only marks it; the second removes it.
    queuePot(0, 0, 0);
    run(sim, 14.0f);
    ASSERT_EQ(sim.state().belt.size() + sim.state().entering.size(), 1u);
    const Pot& pot = sim.state().belt.empty() ? sim.state().entering.front() : sim.state().belt.front();
    EXPECT_TRUE(pot.lastLap);
    run(sim, 14.0f);
    EXPECT_EQ(sim.state().belt.size() + sim.state().entering.size(), 0u);
}

TEST_F(BeltTest, TenPotsInFlightDropTheOldest) {
    seatCustomer(sim, 0, 1, 101, 1000.0f);
    for (int i = 0; i < 10; ++i) queuePot(104);
    // Ten pots at 0.83 seconds apart need 8.3 seconds to enter, so all are on the belt.
    run(sim, 9.0f);
    ASSERT_EQ(sim.state().potsInFlight(), 10);
    const int oldest = sim.state().belt.front().id;
    makeDish(sim, 101);
    EXPECT_TRUE(host.has("bubble huoguotihuan"));
    EXPECT_FALSE(onBelt(oldest));
    EXPECT_EQ(sim.state().potsInFlight(), 10);
    EXPECT_TRUE(sim.state().cooking);
}

TEST_F(BeltTest, ThreeCourseCustomerPaysOnceForAllCourses) {
    seatCustomer(sim, 3, 11, 101, 100.0f, 2);
    // Valid only until the run at the end, in which the customer leaves and is removed from the
    // list.
    Customer& c = edit().customers.back();
    c.caipuID2 = 103;
    c.caipuID3 = 102;
    // Each course pays 40 plus half of what is left of 100 seconds: 45, 40 and 35 on top. The seat
    // returns to state 1 between courses, and only the last leads to eating.
    const struct {
        int dish;
        float waited;
        int state;
    } courses[] = {{101, 10.0f, 1}, {103, 20.0f, 1}, {102, 30.0f, 3}};
    for (const auto& course : courses) {
        ASSERT_EQ(sim.state().seats[3].orderedDish, course.dish);
        edit().seats[3].waited = course.waited;
        potAt(3, course.dish, 40, course.dish - 100);
        LevelSimProbe::belt(sim).advance(0.0f);
        EXPECT_EQ(sim.state().seats[3].state, course.state);
    }
    const int expected = 85 + 80 + 75;
    EXPECT_EQ(c.fukuan, expected);
    EXPECT_EQ(c.course, 3);
    EXPECT_EQ(sim.state().seats[3].waited, 30.0f);  // the tip test reads the last course's waiting
    EXPECT_EQ(sim.state().seats[3].coinAmount, expected);
    EXPECT_EQ(sim.state().seats[3].coinPurchase, 2);  // the last pot's
    run(sim, 3.0f);
    EXPECT_EQ(sim.state().served, 1);
    ASSERT_EQ(sim.state().coinNodes.size(), 1u);
    EXPECT_EQ(sim.state().coinNodes.front().amount, expected);
}

TEST_F(BeltTest, DroppingReservationsLeavesAnEatingCustomerAlone) {
    // Seat 1 is eating while it still holds a reservation for its dish; seat 0 watches a pot
    // of the same dish. When seat 0's disappointment drops the reservations, seat 1 must keep
    // eating: were it set back to 0 it would wait again and be paid a second time.
    seatCustomer(sim, 1, 1, 103, 60.0f);
    seatCustomer(sim, 0, 2, 103, 60.0f);
    edit().seats[1].state = 3;
    edit().seats[1].reservedDish = 103;
    edit().seats[1].playUntil(Figure::Eat, 0, FigureWait::Eating, edit().now + 5.0);
    edit().seats[0].state = 6;
    edit().seats[0].reservedDish = 103;
    // Due to end at once, so a single step drops the reservations.
    edit().seats[0].playUntil(Figure::Disappointed, 0, FigureWait::Disappointed, edit().now);
    sim.advance(kDt);
    EXPECT_EQ(sim.state().seats[0].reservedDish, 0);
    EXPECT_EQ(sim.state().seats[1].state, 3);
    queuePot(103);
    run(sim, 12.0f);
    EXPECT_EQ(sim.state().served, 2);  // seat 1 once after its meal, seat 0 with the new pot
}

TEST_F(BeltTest, CoinsFlyAfterSixSecondsOrATapOrAtOnce) {
    // An untouched coin waits 6 seconds and then flies for the 1.5 that the immediate ones need.
    const struct {
        const char* when;
        float landsBy;
    } cases[] = {{"untouched", 7.5f}, {"tapped", 1.7f}, {"closing", 1.5f}, {"rush", 1.5f},
                 {"level 7", 1.5f}};
    for (const auto& c : cases) {
        // A fresh start per row keeps closing, rushState and instantCoins from reaching the next.
        start();
        sim.setPaused(true);
        const std::string when = c.when;
        if (when == "closing") edit().closing = true;
        if (when == "rush") edit().rushState = 2;
        if (when == "level 7") edit().instantCoins = 1;
        seatCustomer(sim, 2, 1, 103, 60.0f);
        edit().seats[2].state = 3;
        edit().seats[2].coinAmount = 1234;  // amounts of four digits stay whole
        LevelSimProbe::coins(sim).pay(2);
        ASSERT_EQ(sim.state().coinNodes.size(), 1u);
        const int id = sim.state().coinNodes.front().id;
        if (when == "tapped") {
            sim.coinEvent(id, TouchEvent::Ended);
            // The second tap must neither restart the flight nor pay twice.
            sim.coinEvent(id, TouchEvent::Ended);
        }
        run(sim, c.landsBy - 0.1f);
        EXPECT_TRUE(sim.state().seats[2].taken) << when;
        run(sim, 0.2f);
        EXPECT_FALSE(sim.state().seats[2].taken) << when;
        EXPECT_EQ(sim.state().coins, 1234) << when;
    }
}

}  // namespace
}  // namespace level
