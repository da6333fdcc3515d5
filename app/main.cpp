// huoguo: runs the hot-pot restaurant game, headless or in a desktop window.
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/ClockFile.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "app/Script.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/services/ManualClock.h"
#include "engine/services/SystemClock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/PhoneStandIns.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "game/hub/AppDelegate.h"
#include "game/hub/LevelPlayer.h"
#include "game/offers/PaySide.h"
#include "game/shell/UserData.h"
#include "window/GameWindow.h"

namespace {

void onSignal(int) { huoguo::Runner::requestStop(); }

// Creates dir when missing; true when the game can keep its saved state there.
bool isWritableDirectory(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return std::filesystem::is_directory(dir, ec) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

// Points the file service at the resources and the writable directory, puts the settings (with
// the phone values the Java side reports) in force and opens the saved state; false with a
// message on failure.
bool prepareServices(const huoguo::Options& options, engine::ManualClock*& replayClock) {
    // The device clock is the machine's; the game's own clock comes from the server. A seeded
    // run replays: its device clock starts at a fixed instant and advances with simulated time.
    if (options.seed) {
        auto clock = std::make_unique<engine::ManualClock>();
        replayClock = clock.get();
        engine::Clock::setInstance(std::move(clock));
    } else {
        engine::Clock::setInstance(std::make_unique<engine::SystemClock>());
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string resources =
        options.resourceDir.empty() ? std::string(HUOGUO_SOURCE_DIR) + "/res" : options.resourceDir;
    files->setResourceRoot(resources);
    if (!options.dataDir.empty()) {
        if (!isWritableDirectory(options.dataDir)) {
            std::cerr << "huoguo: cannot write to the data directory '" << options.dataDir << "'\n";
            return false;
        }
        files->setWritablePath(options.dataDir);
    }
    std::string error;
    auto settings = engine::Settings::load(
        options.settingsFile.empty() ? resources + "/settings.json" : options.settingsFile, error);
    if (!settings) {
        std::cerr << "huoguo: " << error << '\n';
        return false;
    }
    if (!options.server.empty()) settings->server = options.server;
    engine::Settings::set(*settings);
    engine::registerPhoneStandIns(settings->phone);
    UserData::openLocalStore();
    return true;
}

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

    if (options->check) return 0;

    // A seed is always set, and printed, so any session can be replayed with --seed.
    const long seed = options->seed ? *options->seed : static_cast<long>(std::random_device{}() & 0x7fffffff);
    engine::Random::seed(seed);
    engine::Log::info("huoguo ", HUOGUO_VERSION, ": seed ", seed, options->fast ? ", fast" : ", real time");

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    engine::ManualClock* replayClock = nullptr;
    if (!prepareServices(*options, replayClock)) return 1;
    // A local server following this run's clock reads it from the file, written between frames.
    std::optional<huoguo::ClockFile> clockFile;
    if (replayClock && !options->clockFile.empty()) {
        clockFile.emplace(options->clockFile);
        if (!clockFile->write(replayClock->now(), error)) {
            std::cerr << "huoguo: " << error << '\n';
            return 1;
        }
    } else if (replayClock && options->fast) {
        // Without the file the server keeps its own clock: an hour waited here is seconds there,
        // so what grows or renews on the server's time (the manor's crops, the days) does not.
        engine::Log::warn("a seeded fast run without --clock-file: the server's clock does not follow this run's "
                          "simulated time");
    }
    if (!AppDelegate::launch()) return 1;
    huoguo::Runner::Hooks hooks;
    if (clockFile) {
        hooks.beforeFrame = [&clockFile, replayClock] {
            std::string why;
            if (!clockFile->write(replayClock->now(), why)) engine::Log::warn(why);
        };
    }
    hooks.atEnd = &AppDelegate::willTerminate;
    std::unique_ptr<window::GameWindow> shown;
    if (options->window) {
        shown = window::GameWindow::open(engine::Director::getInstance()->getDesignResolutionSize(), error);
        if (!shown) {
            std::cerr << "huoguo: " << error << '\n';
            return 1;
        }
        hooks.screenshot = [&shown](const std::string& file, std::string& why) { return shown->saveScreenshot(file, why); };
    }
    hooks.afterFrame = [replayClock, &shown](double seconds) {
        if (replayClock) replayClock->advance(seconds);
        if (!shown) return;
        // Closing the window ends the game as Ctrl-C does: cleanly, its changes sent.
        if (!shown->pumpEvents()) huoguo::Runner::requestStop();
        shown->present();
    };
    std::string paySecret;
    if (!options->paySecretFile.empty()) {
        std::ifstream in(options->paySecretFile);
        if (!in || !std::getline(in, paySecret) || paySecret.empty()) {
            std::cerr << "huoguo: cannot read the payment side's secret from '" << options->paySecretFile << "'\n";
            return 1;
        }
    }
    hooks.pay = [paySecret](int pack, const std::string& order) { return payside::reportPaidPack(pack, order, paySecret); };
    hooks.guideTarget = &autoplay::guideTarget;
    hooks.playTurn = [] {
        GameLayer* level = autoplay::runningLevel();
        if (!level) return false;
        autoplay::LevelPlayer(*level).play();
        return true;
    };
    hooks.describe = &autoplay::seatedOrders;
    return huoguo::Runner(*options, std::move(script), std::move(hooks)).run();
}
