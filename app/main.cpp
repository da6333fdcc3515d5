// huoguo: runs the hot-pot restaurant game headless.
#include <csignal>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "app/Script.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/Random.h"

namespace {

void onSignal(int) { huoguo::Runner::requestStop(); }

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = huoguo::Options::parse({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "huoguo: " << error << '\n';
        return 2;
    }
    if (options->help) {
        std::cout << huoguo::Options::usage();
        return 0;
    }
    if (options->version) {
        std::cout << "huoguo " << HUOGUO_VERSION << '\n';
        return 0;
    }
    std::optional<huoguo::Script> script;
    if (!options->scriptFile.empty()) {
        script = huoguo::Script::load(options->scriptFile, error);
        if (!script) {
            std::cerr << "huoguo: " << error << '\n';
            return 1;
        }
    }

    // A seed is always set, and printed, so any session can be replayed with --seed.
    const long seed = options->seed ? *options->seed : static_cast<long>(std::random_device{}() & 0x7fffffff);
    engine::Random::seed(seed);
    engine::Log::info("huoguo ", HUOGUO_VERSION, ": seed ", seed, options->fast ? ", fast" : ", real time");

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    return huoguo::Runner(*options, std::move(script)).run();
}
