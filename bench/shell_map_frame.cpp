// A map frame (the hub with the map shown: HUD counters refreshed, one director step) beside a
// level frame (the hub with level 1 running, one director step); the map frame also reports the
// store reads it made (goal: none, and within twice a level frame).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Director.h"
#include "engine/services/Clock.h"
#include "engine/services/HttpClient.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/ManualClock.h"
#include "game/hub/GameScene.h"
#include "game/level/GameLayer.h"
#include "game/shell/LevelManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "tests/support/CountingStore.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Takes every request and answers none: the hub runs without a server.
class QuietHttp final : public engine::HttpClient {
public:
    void post(engine::HttpRequest, engine::HttpCallback, engine::Ref*) override {}
    void setConnectTimeout(double) override {}
    double getConnectTimeout() const override { return kDefaultConnectTimeout; }
    void setTotalTimeout(double) override {}
    double getTotalTimeout() const override { return 0; }
};

// The hub running on a counting in-memory store, a manual clock and no server.
class Hub {
public:
    Hub() {
        engine::Director::getInstance()->reset();
        auto counting = std::make_unique<testsupport::CountingStore>();
        store = counting.get();
        engine::KeyValueStore::setInstance(std::move(counting));
        engine::Clock::setInstance(std::make_unique<engine::ManualClock>(1741608000.0));
        engine::HttpClient::setInstance(std::make_unique<QuietHttp>());
        engine::Director::getInstance()->runWithScene(GameScene::createScene());
        hub = GameScene::getGameScene();
    }
    ~Hub() {
        engine::Director::getInstance()->reset();
        engine::HttpClient::setInstance(nullptr);
        engine::KeyValueStore::setInstance(nullptr);
        engine::Clock::setInstance(nullptr);
    }
    Hub(const Hub&) = delete;
    Hub& operator=(const Hub&) = delete;

    GameScene* hub = nullptr;
    const testsupport::CountingStore* store = nullptr;
};

void MapFrame(benchmark::State& state) {
    const Hub h;
    h.hub->toGameMenu();
    engine::Director* director = engine::Director::getInstance();
    director->step(kDt);
    const int readsBefore = h.store->reads;
    for (auto _ : state) director->step(kDt);
    state.counters["store_reads"] = h.store->reads - readsBefore;
    state.counters["map_shown"] = h.hub->getGameMenu() != nullptr;
}
BENCHMARK(MapFrame);

void LevelFrame(benchmark::State& state) {
    const Hub h;
    h.hub->init_ziyuan(1);
    h.hub->init_ziyuan(5);
    GameLayer* screen = h.hub->getGameLayer();
    Singleton<UserData>::getInstance()->setDangQianGuan(1);
    screen->initlayer();
    screen->setGameCanShu(*Singleton<LevelManage>::getInstance()->getDangQianGuanData(1));
    h.hub->addChild(screen, 2);
    screen->setVisible(true);
    h.hub->setGamePause(false);
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) director->step(kDt);
    state.counters["seated"] = screen->sim().state().seatsTaken();
}
BENCHMARK(LevelFrame);

}  // namespace

BENCHMARK_MAIN();
