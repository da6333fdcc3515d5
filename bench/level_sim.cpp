// The level simulation's cost: one frame of a full restaurant (six seats taken, a player who
// cooks every order, customers who eat, tip and pay, coins that fly to the counter, drinks in
// use), and whole 90-second levels played by the bot, with the resident memory before and after.
#include <benchmark/benchmark.h>

#include <fstream>
#include <unistd.h>

#include "game/level/LevelSim.h"
#include "bench/served_counter.h"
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
    void storeInt(std::string_view, int) override {}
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

void BM_FullRestaurantFrame(benchmark::State& state) {
    QuietHost host;
    NoTutorial tutorial;
    LevelSim sim(host, tutorial);
    sim.prepare(fullRestaurant());
    sim.setPaused(false);
    LevelBot bot(sim);
    const float dt = 1.0f / 60.0f;
    // Fill the restaurant and let the first coins land.
    while (sim.state().seatsTaken() < 6 || sim.state().coins == 0) {
        bot.act();
        sim.advance(dt);
    }
    bench::ServedCounter counted(sim.state());
    long frames = 0;
    for (auto _ : state) {
        bot.act();
        sim.advance(dt);
        counted.look(sim.state());
        if (++frames % 64 == 0 && !sim.state().drinkLock) sim.buttonEvent(drinkTag(int(frames / 64 % 3)), TouchEvent::Ended);
    }
    counted.report(state, sim.state());
}
BENCHMARK(BM_FullRestaurantFrame);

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
