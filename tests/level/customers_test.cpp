/*
 * Checks how customers arrive, pick a seat and a dish, lose patience and leave. Most table tests
 * call Customers directly on a level that is prepared but not started, with random draws replaced
 * by a script, so each row can name its exact result; others start the level and let frames pass.
 * Both ways share the simulation's state: values written through edit() are what the next draw or
 * frame works from.
 */
#include "level_fixture.h"

namespace level {
namespace {

struct CustomersTest : LevelTest {
    void SetUp() override { sim.prepare(setup); }
    Customers& customers() { return LevelSimProbe::customers(sim); }
    void restart() { start(false); }
};

TEST_F(CustomersTest, SeatChoice) {
    // The draw counts round the six seats: 11 gives 5, the seat just left, and so moves on to 0.
    const struct {
        std::vector<int> taken;
        int lastVacated;
        long draw;
        int seat;
    } cases[] = {
        {{}, -1, 3, 3},
        {{}, 3, 3, 4},               // the seat just left is skipped when the draw hits it
        {{}, 5, 11, 0},              // ... wrapping to 0
        {{0, 1}, -1, 1, 2},          // the first free seat at or after the draw
        {{0, 1, 2, 3, 5}, 4, 7, 4},  // with one free seat the draw lands on it
        {{1, 3, 4, 5}, 2, 1, 2},     // the search from a later start can still reach it
    };
    for (const auto& c : cases) {
        sim.prepare(setup);
        for (int s : c.taken) seatCustomer(sim, s, 1, 103, 30.0f);
        edit().lastVacatedSeat = c.lastVacated;
        edit().customerCount = 5;  // past the scripted first customers
        // Supplies the draws for as long as it lives, so it must stay in scope over the call.
        ScriptedRandom random{c.draw};
        customers().randNPC();
        EXPECT_EQ(sim.state().seatsTaken(), int(c.taken.size()) + 1);
        const Customer& added = sim.state().customers.back();
        EXPECT_EQ(added.zuowei, c.seat) << "draw " << c.draw << " last " << c.lastVacated;
        EXPECT_TRUE(sim.state().seats[c.seat].taken);
        EXPECT_EQ(sim.state().seats[c.seat].orderedDish, added.caipuID);
    }
}

TEST_F(CustomersTest, Patience) {
    // The plain rows fit 36 - 0.4 * level + r: level 1 with r 2 gives 37.6, level 10 with r 3
    // gives 35. At level 100 the first part would be -4, is held at 1 and with r 4 makes 5.
    const struct {
        int level, seat, id, r, ch, pz, zs2, zs3;
        float patience;
    } cases[] = {
        {1, 0, 1, 2, 0, 0, 0, 0, 37.6f},
        {1, 0, 1, 5, 0, 0, 0, 0, 40.6f},
        {1, 3, 12, 2, 0, 0, 0, 0, 37.6f * 0.7f},  // special customers have 70 %
        {1, 2, 1, 2, 8, 0, 0, 0, 75.2f},          // ch 8: twice the patience
        {1, 0, 1, 2, 0, 2, 1, 1, 41.6f},          // + pz, zs(2), zs(3)
        {10, 0, 1, 3, 0, 0, 0, 0, 35.0f},
        {100, 0, 1, 4, 0, 0, 0, 0, 5.0f},  // the level term is at least 1
    };
    for (const auto& c : cases) {
        setup.player.currentLevel = c.level;
        // Seat s has its facility in slot s + 9.
        setup.player.facilityLevel[c.seat + 9] = c.ch;
        setup.player.facilityQuality[c.seat + 9] = c.pz;
        setup.player.decorationQuality[2] = c.zs2;
        setup.player.decorationQuality[3] = c.zs3;
        sim.prepare(setup);
        EXPECT_NEAR(customers().patienceFor(c.seat, c.id, c.r), c.patience, 1e-4f)
            << "level " << c.level << " r " << c.r;
        // The next row may use another seat and would not overwrite this one's slot; the
        // decorations are set again by every row.
        setup.player.facilityLevel = {};
        setup.player.facilityQuality = {};
    }
}

TEST_F(CustomersTest, PatienceOfAnArrivingLevelOneCustomerLiesIn37_6To40_6) {
    setup.player.currentLevel = 1;
    // Arrival draws r between 2 and 5, and 35.6 + r gives the bounds; the 1e-4 allows for float
    // rounding.
    for (long seed : {1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L}) {
        setup.seed = seed;
        restart();
        sim.advance(kDt);
        EXPECT_GE(sim.state().seats[0].patience, 37.6f - 1e-4f);
        EXPECT_LE(sim.state().seats[0].patience, 40.6f + 1e-4f);
    }
}

TEST_F(CustomersTest, RepeatOrderThresholds) {
    // Each seated customer adds 15 to the chance of a repeat, and the draw must be below it: five
    // make 75, so 74 repeats and 75 does not.
    const struct {
        int seated;
        long draw;
        bool repeat;
    } cases[] = {{0, 0, false}, {1, 14, true}, {1, 15, false}, {5, 74, true}, {5, 75, false}};
    for (const auto& c : cases) {
        sim.prepare(setup);
        for (int s = 0; s < c.seated; ++s) seatCustomer(sim, s, 1, 104, 30.0f);
        // The first draw decides on a repeat, the second picks the dish. All seated customers have
        // 104, so any of them gives the same answer.
        ScriptedRandom random{c.draw, 0};
        EXPECT_EQ(customers().randDianCai(0), c.repeat ? 104 : 101) << c.seated << " " << c.draw;
    }
    ScriptedRandom none{};
    EXPECT_EQ(customers().randDianCai(109), 109);
}

TEST_F(CustomersTest, DishDrawGivesUpAfterTenRepeatsCountedAcrossDraws) {
    for (int s = 0; s < 4; ++s) seatCustomer(sim, s, 1, 101 + s, 30.0f);
    ScriptedRandom random{};
    EXPECT_EQ(customers().randCaiPuId(), 101);  // every dish taken: the tenth repeat returns
    EXPECT_EQ(sim.state().dishRetries, 0);
    edit().customers.pop_back();  // 104 is free again
    // Three draws hit 101, which is still taken, before 3 selects 104. Here the count stays at 3,
    // while giving up after the tenth repeat above put it back to 0.
    ScriptedRandom three{0, 0, 0, 3};
    EXPECT_EQ(customers().randCaiPuId(), 104);
    EXPECT_EQ(sim.state().dishRetries, 3);
}

TEST_F(CustomersTest, ArrivalIntervalBetweenTheBounds) {
    // Steps of 0.1 are added to the first bound, counted round the width: from 3 to 6 there are
    // 30, so 29 gives 5.9 and 30 gives 3.0 again. The pair 6, 3 also has 30 steps, and 31 gives
    // 6.1.
    const struct {
        std::vector<float> bounds;
        long draw;
        float interval;
    } cases[] = {
        {{3.0f, 6.0f}, 7, 3.7f}, {{3.0f, 6.0f}, 29, 5.9f}, {{3.0f, 6.0f}, 30, 3.0f},
        {{4.0f, 4.0f}, 9, 4.0f}, {{6.0f, 3.0f}, 31, 6.1f}, {{5.0f}, 9, 5.0f}, {{}, 9, 0.0f},
    };
    for (const auto& c : cases) {
        setup.level.gukesuduList = c.bounds;
        sim.prepare(setup);
        ScriptedRandom random{c.draw};
        EXPECT_NEAR(customers().nextInterval(), c.interval, 1e-5f) << c.draw;
    }
}

TEST_F(CustomersTest, CustomerTypeDraw) {
    // The first draw is held against the special chance, 19 passing 20 and 20 not. The second goes
    // through types weighing 33 each: 40 falls to type 2, or to type 3 once type 2 is excluded.
    const struct {
        int excluded, forced, chance;
        std::vector<long> draws;
        int id;
    } cases[] = {
        {0, 2, 0, {}, 2},           // a forced type from the pool
        {0, 7, 0, {50, 40}, 2},     // a forced type outside the pool is drawn as usual
        {0, 0, 100, {99}, 11},      // the special customer by its chance
        {0, 0, 20, {19}, 11},
        {0, 0, 20, {20, 98}, 3},
        {2, 0, 0, {0, 40}, 3},      // excluding type 2: 33 + 33
        {2, 0, 0, {0, 10}, 1},
        {1, 0, 0, {0, 65}, 3},
    };
    for (const auto& c : cases) {
        edit().specialChance = c.chance;
        const support::ScriptedRandom random(std::deque<long>(c.draws.begin(), c.draws.end()), 0L);
        EXPECT_EQ(customers().pick(c.excluded, c.forced).id, c.id) << c.forced << " " << c.chance;
    }
}

TEST_F(CustomersTest, ScriptedFirstCustomers) {
    // A dish or type of 0 means that the row does not fix it.
    const struct {
        int level, dish, type, seat;
        bool guide;
    } cases[] = {
        {1, 101, 0, 0, true},
        {2, 109, 3, 0, true},
        {3, 111, 0, 0, false},
        {5, 0, 11, 2, true},
    };
    for (const auto& c : cases) {
        tutorial.begun.clear();
        setup.player.currentLevel = c.level;
        // Moving the frontier to 99 keeps the guide away; the scripted dish 111 still comes.
        setup.player.frontierLevel = c.guide ? c.level : 99;
        setup.level.daweiwang = 7;
        restart();
        sim.advance(kDt);
        ASSERT_EQ(sim.state().customers.size(), 1u) << c.level;
        const Customer& first = sim.state().customers.front();
        EXPECT_EQ(first.zuowei, c.seat) << c.level;
        EXPECT_EQ(c.dish ? first.caipuID : 0, c.dish) << c.level;
        EXPECT_EQ(c.type ? first.id : 0, c.type) << c.level;
        EXPECT_EQ(tutorial.begun, c.guide ? std::vector<int>{c.level} : std::vector<int>{});
        EXPECT_EQ(sim.state().specialChance, 7);
        EXPECT_EQ(sim.state().forcedDish, 0);
    }
}

TEST_F(CustomersTest, LevelOnesSecondCustomerDuringItsGuide) {
    setup.player.currentLevel = 1;
    restart();
    sim.advance(kDt);
    tutorial.running = true;
    edit().spawnInterval = 0.0f;
    sim.advance(kDt);
    ASSERT_EQ(sim.state().customers.size(), 2u);
    EXPECT_EQ(sim.state().customers[1].zuowei, 1);
    EXPECT_EQ(sim.state().customers[1].caipuID, 102);
    EXPECT_FALSE(tutorial.running);
    EXPECT_EQ(sim.state().customerCount, 3);  // "normalGuide_1" not yet set: the hint is tried
}

TEST_F(CustomersTest, LevelSevenFillsEverySeatInTheFirstFrame) {
    setup.player.currentLevel = 7;
    restart();
    sim.advance(kDt);
    EXPECT_EQ(sim.state().seatsTaken(), 6);
    EXPECT_EQ(sim.state().customerCount, 6);
    // This makes coins fly at once instead of waiting to be tapped.
    EXPECT_EQ(sim.state().instantCoins, 1);
}

TEST_F(CustomersTest, RushWaveDividesTheIntervalAndEnds) {
    for (const int divisor : {2, 0}) {
        setup.level.shijian = 60;
        setup.level.hasYiboguai = true;
        setup.level.yiboguai1 = divisor;
        setup.level.yiboguai2 = 3;
        setup.level.gukesuduList = {5.0f, 8.0f};  // at most five customers before the wave
        restart();
        run(sim, 19.9f);
        EXPECT_EQ(sim.state().rushState, 0);
        sim.buttonEvent(kQuality1, TouchEvent::Began);
        run(sim, 0.2f);
        EXPECT_EQ(sim.state().rushState, -1);  // the banner passes
        run(sim, 2.5f);
        EXPECT_GE(sim.state().rushState, 1);
        float shortest = 100.0f;
        // -1 marks both the banner and the end of the wave, so the loop may start only once the
        // state has reached 1.
        for (int i = 0; i < 60 * 30 && sim.state().rushState != -1; ++i) {
            sim.advance(kDt);
            if (sim.state().rushState >= 1) shortest = std::min(shortest, sim.state().spawnInterval);
        }
        EXPECT_EQ(sim.state().rushState, -1) << divisor;
        // Intervals run from 5.0 to 7.9; halved they are at most 3.95, undivided they do not fall
        // below 5.
        EXPECT_EQ(shortest < 5.0f, divisor == 2) << shortest;  // a divisor of 0 counts as 1
    }
}

TEST_F(CustomersTest, UnhappyDepartureFreesTheSeatAndItsReservation) {
    restart();
    edit().spawnInterval = 1e9f;
    seatCustomer(sim, 4, 2, 103, 3.0f);
    edit().seats[4].state = 4;  // a pot was sent for it: it keeps waiting
    edit().seats[4].reservedDish = 103;
    edit().hintSeat = 4;
    edit().hintDish = 103;
    edit().hintStep = 1;
    edit().hintShown = true;
    run(sim, 0.5f);
    EXPECT_EQ(sim.state().seats[4].state, 5);  // watching the pot come, and still waiting
    // 0.5 + 2.6 seconds just pass the patience of 3, which shows that states 4 and 5 use it up
    // too.
    run(sim, 2.6f);
    const Seat& seat = sim.state().seats[4];
    EXPECT_FALSE(seat.taken);
    EXPECT_EQ(seat.reservedDish, 0);
    EXPECT_EQ(seat.state, 0);
    EXPECT_EQ(seat.figure, Figure::Leave);
    EXPECT_EQ(sim.state().unhappy, 1);
    EXPECT_EQ(sim.state().lastVacatedSeat, 4);
    EXPECT_EQ(sim.state().lastCustomerType, 2);
    EXPECT_TRUE(sim.state().customers.empty());
    EXPECT_FALSE(sim.state().hintShown);  // nobody else ordered 103
    EXPECT_EQ(sim.state().hintSeat, -1);
}

TEST_F(CustomersTest, MovementNames) {
    Seat seat;
    seat.image = "nanke";
    seat.customerId = 3;
    EXPECT_EQ(movementName(seat, Figure::Content), "nanke01");
    EXPECT_EQ(movementName(seat, Figure::Impatient), "nanke02");
    EXPECT_EQ(movementName(seat, Figure::Watch), "nanke04");
    EXPECT_EQ(movementName(seat, Figure::Leave), "");
    seat.customerId = 12;  // shows the impatient movement while content
    EXPECT_EQ(movementName(seat, Figure::Arrive), "nanke02");
    EXPECT_EQ(movementName(seat, Figure::Content), "nanke02");
    seat.image = "daweiwang";
    seat.threeCourse = true;
    seat.figureCourse = 1;
    // Arrive shows course 0 although the figure's course is 1; eating and disappointment use the
    // 1.
    EXPECT_EQ(movementName(seat, Figure::Arrive), "daweiwang0_01");
    EXPECT_EQ(movementName(seat, Figure::Eat), "daweiwang1_03");
    EXPECT_EQ(movementName(seat, Figure::Disappointed), "daweiwang1_06");
}

TEST_F(CustomersTest, NobodyComesWithoutCustomerTypesOrDishes) {
    for (const bool noTypes : {true, false}) {
        // Restores both lists, so each round tests one lack alone: no types, or a dish list with
        // nothing that can be ordered.
        setup = smallSetup();
        if (noTypes) setup.level.npcList.clear();
        else setup.level.huoguoList = {900};
        restart();
        run(sim, 5.0f);
        EXPECT_EQ(sim.state().customerCount, 0);
        EXPECT_EQ(sim.state().seatsTaken(), 0);
    }
}

}  // namespace
}  // namespace level
