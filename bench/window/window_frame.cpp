// The desktop window's cost: a frame of a busy level (the full restaurant of the level
// benchmark) drawn with SDL's software renderer into a 905 × 510 picture, the node tree visited
// and every visible node drawn, beside the same frame stepped headless, and the drawing alone.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/full_restaurant.h"
#include "bench/served_counter.h"
#include "engine/core/Scene.h"
#include "window/SceneDrawer.h"

namespace {

using bench::FullRestaurant;
using bench::kDt;

// A software renderer drawing into a picture in memory of the given size.
class SoftwareOutput {
public:
    SoftwareOutput(int width, int height)
        : m_surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          m_renderer(SDL_CreateSoftwareRenderer(m_surface)) {}
    ~SoftwareOutput() {
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_surface);
    }
    SoftwareOutput(const SoftwareOutput&) = delete;
    SoftwareOutput& operator=(const SoftwareOutput&) = delete;
    SDL_Renderer* renderer() const { return m_renderer; }

private:
    SDL_Surface* m_surface;
    SDL_Renderer* m_renderer;
};

void BM_HeadlessFrame(benchmark::State& state) { bench::directorFrames(state); }
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawnFrame(benchmark::State& state) {
    FullRestaurant restaurant;
    engine::Director* director = engine::Director::getInstance();
    const SoftwareOutput output(905, 510);
    window::SceneDrawer drawer(output.renderer(), director->getDesignResolutionSize());
    bench::ServedCounter counted(restaurant.screen->sim().state());
    long frame = 0;
    for (auto _ : state) {
        restaurant.act(++frame);
        director->step(kDt);
        drawer.draw(director->getRunningScene());
        counted.look(restaurant.screen->sim().state());
    }
    counted.report(state, restaurant.screen->sim().state());
}
BENCHMARK(BM_DrawnFrame)->Unit(benchmark::kMicrosecond);

// The drawing of one unchanging frame: what the window adds to a frame, at 905 × 510 and on a
// tiny output where nearly all of it is the walk over the tree.
void BM_DrawingOnly(benchmark::State& state) {
    FullRestaurant restaurant;
    engine::Director* director = engine::Director::getInstance();
    const SoftwareOutput output(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    window::SceneDrawer drawer(output.renderer(), director->getDesignResolutionSize());
    for (auto _ : state) drawer.draw(director->getRunningScene());
}
BENCHMARK(BM_DrawingOnly)->Args({905, 510})->Args({91, 51})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
