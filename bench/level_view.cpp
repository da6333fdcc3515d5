// The level screen's cost: one frame of a full restaurant (six seats taken, a player who cooks
// every order through the screen's buttons, customers who eat, tip and pay, coins that fly to the
// counter, drinks in use) through the simulation and the view that mirrors it, and the same frame
// through the whole director (timers, actions and figures' movements).
#include <benchmark/benchmark.h>

#include "bench/full_restaurant.h"
#include "bench/served_counter.h"

namespace {

using bench::FullRestaurant;
using bench::kDt;

void BM_ScreenFrame(benchmark::State& state) {
    FullRestaurant restaurant;
    bench::ServedCounter counted(restaurant.screen->sim().state());
    long frame = 0;
    for (auto _ : state) {
        restaurant.act(++frame);
        restaurant.screen->updateGame(kDt);
        counted.look(restaurant.screen->sim().state());
    }
    counted.report(state, restaurant.screen->sim().state());
}
BENCHMARK(BM_ScreenFrame);

void BM_DirectorFrame(benchmark::State& state) { bench::directorFrames(state); }
BENCHMARK(BM_DirectorFrame);

}  // namespace

BENCHMARK_MAIN();
