// The level simulation's cost: one frame of a full restaurant (six seats taken, a player who
// cooks every order, customers who eat, tip and pay, coins that fly to the counter, drinks in
// use) beside the same restaurant as a bare loop (goal: the frame at most 8 times the bare loop's,
// counter "vs_bare"), and whole 90-second levels played by the bot, with the resident memory
// before and after.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <unistd.h>

#include "bench/bare_restaurant.h"
#include "bench/served_counter.h"
#include "game/level/LevelSim.h"
#include "tests/support/LevelBot.h"

namespace level {
namespace {

class QuietHost : public LevelHost {
public:
    void openPausePage(int) override {}
    void openShortagePage(int) override {}
    bool openItemShop(int) override { return false; }
    void openRecipeBook() override {}
    void timeUp(const LevelTally&) override {}
    void levelFailed(const LevelTally&) override {}
    void levelWon(int, int, const LevelTally&, int) override {}
    void refreshData() override {}
    void refreshMenuData() override {}
    void bubble(std::string_view) override {}
    void playEffect(std::string_view) override {}
    void playClick() override {}
    void stopEffects() override {}
    void playMusic(std::string_view, bool) override {}
    void analytics(std::string_view, std::string_view, int) override {}
    void changeIngredient(int, int) override {}
    void useItem(int) override {}
    void markShortageGuide(int) override {}
    void storeDrinksUsed(int) override {}
    void setLevelStars(int, int) override {}
    void setFrontier(int) override {}
    void setUpgradePopup(bool) override {}
};

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Customers come every 0.1 to 0.2 s, order 101 and 102 and have patience to spare, so they
// tip; the player has stock for ever.
LevelSetup fullRestaurant() {
    LevelSetup s = sampleSetup();
    s.level.shijian = 1000000;
    s.level.huoguoList = {101};
    s.level.gukesuduList = {0.1f, 0.2f};
    for (int k = 9; k <= 14; ++k) s.player.facilityLevel[k] = 1000;
    s.player.stock.fill(1000000);
    s.player.frontierLevel = 10;
    return s;
}

constexpr float kDt = 1.0f / 60.0f;

// The full restaurant in the simulation, filled, its first coins landed, a bot cooking every
// order and a drink in use now and then.
class BusySim {
public:
    BusySim() : sim(host, tutorial), bot(sim) {
        sim.prepare(fullRestaurant());
        sim.setPaused(false);
        while (sim.state().seatsTaken() < 6 || sim.state().coins == 0) {
            bot.act();
            sim.advance(kDt);
        }
    }
    void frame() {
        bot.act();
        sim.advance(kDt);
        if (++frames % 64 == 0 && !sim.state().drinkLock) sim.buttonEvent(drinkTag(int(frames / 64 % 3)), TouchEvent::Ended);
    }
    // The dishes the customers order, with the prices they pay.
    std::vector<std::pair<int, int>> dishes() const {
        std::vector<std::pair<int, int>> out;
        for (const int id : {101, 102}) out.emplace_back(id, sim.recipes().dishPrice(id).retail);
        return out;
    }

    QuietHost host;
    NoTutorial tutorial;
    LevelSim sim;
    LevelBot bot;
    long frames = 0;
};

// The same restaurant as a bare loop, filled and its first coins landed.
bench::BareRestaurant bareRestaurant(const BusySim& busy) {
    bench::BareRestaurant bare(fullRestaurant(), busy.dishes());
    while (bare.seatsTaken() < 6 || bare.coinsCredited() == 0) bare.frame(kDt);
    return bare;
}

void BM_FullRestaurantFrame(benchmark::State& state) {
    BusySim busy;
    bench::ServedCounter counted(busy.sim.state());
    for (auto _ : state) {
        busy.frame();
        counted.look(busy.sim.state());
    }
    counted.report(state, busy.sim.state());
}
BENCHMARK(BM_FullRestaurantFrame);

void BM_BareRestaurantFrame(benchmark::State& state) {
    const BusySim busy;
    bench::BareRestaurant bare = bareRestaurant(busy);
    const int served = bare.served(), coins = bare.coinsCredited();
    for (auto _ : state) bare.frame(kDt);
    state.counters["served"] = double(bare.served() - served);
    state.counters["coins_credited"] = double(bare.coinsCredited() - coins);
    state.counters["seated"] = bare.seatsTaken();
}
BENCHMARK(BM_BareRestaurantFrame);

// The simulation's frame against the bare loop's, in alternating runs of 4,096 frames each, so
// that a busy machine slows both alike.
void BM_FullRestaurantFrameVsBareLoop(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kRun = 4096;
    BusySim busy;
    bench::BareRestaurant bare = bareRestaurant(busy);
    Clock::duration simTime{}, bareTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kRun; ++i) busy.frame();
        const auto t1 = Clock::now();
        for (int i = 0; i < kRun; ++i) bare.frame(kDt);
        const auto t2 = Clock::now();
        simTime += t1 - t0;
        bareTime += t2 - t1;
    }
    const double frames = double(state.iterations()) * kRun;
    const double simNs = double(std::chrono::duration_cast<std::chrono::nanoseconds>(simTime).count()) / frames;
    const double bareNs = double(std::chrono::duration_cast<std::chrono::nanoseconds>(bareTime).count()) / frames;
    state.counters["sim_ns"] = simNs;
    state.counters["bare_ns"] = bareNs;
    state.counters["vs_bare"] = bareNs > 0 ? simNs / bareNs : 0;
}
BENCHMARK(BM_FullRestaurantFrameVsBareLoop)->Unit(benchmark::kMillisecond);

void BM_LevelOf90Seconds(benchmark::State& state) {
    QuietHost host;
    NoTutorial tutorial;
    LevelSim sim(host, tutorial);
    LevelSetup setup = sampleSetup();
    setup.player.stock.fill(1000000);
    const long before = residentKb();
    long seed = 0, won = 0, frames = 0;
    for (auto _ : state) {
        setup.seed = ++seed;
        sim.prepare(setup);
        sim.setPaused(false);
        LevelBot bot(sim);
        bot.play(400.0f);
        won += sim.state().end == EndPhase::Won ? 1 : 0;
        frames += long(sim.state().now * 60.0 + 0.5);
    }
    state.counters["won"] = double(won);
    state.counters["frames_per_level"] = double(frames) / double(seed);
    state.counters["rss_growth_kb"] = double(residentKb() - before);
}
BENCHMARK(BM_LevelOf90Seconds)->Iterations(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace level

BENCHMARK_MAIN();
