// A busy level for the frame benchmarks: the hub with its level screen running level 4, made
// endless, a full restaurant and a player who cooks every order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/served_counter.h"
#include "engine/core/Director.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/ManualClock.h"
#include "engine/services/SqliteStore.h"
#include "engine/ui/WidgetFinder.h"
#include "game/hub/GameScene.h"
#include "game/level/GameLayer.h"
#include "game/shell/LevelManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "tests/support/LevelBot.h"
#include "tests/support/SilentHttpClient.h"

namespace bench {

inline constexpr float kDt = 1.0f / 60.0f;

// The hub with its level screen running level 4, made endless: customers come every 0.1 to 0.2 s,
// order 101 and 102 and have patience to spare, so they tip; the player cooks every order.
class FullRestaurant {
public:
    FullRestaurant() {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        engine::KeyValueStore::setInstance(engine::SqliteStore::openInMemory());
        engine::Clock::setInstance(std::make_unique<engine::ManualClock>(1741608000.0));
        engine::HttpClient::setInstance(std::make_unique<support::SilentHttpClient>(m_requests));
        director->runWithScene(GameScene::createScene());
        GameScene* hub = GameScene::getGameScene();
        hub->init_ziyuan(1);
        hub->init_ziyuan(5);
        screen = hub->getGameLayer();
        UserData* user = Singleton<UserData>::getInstance();
        user->setDangQianGuan(4);
        user->setGuanKaTh(10);
        for (int k = 9; k <= 14; ++k) user->setChuJuLevel(k, 1000);
        for (int i = 3; i <= 12; ++i) user->setCailiaoNum(i, 1000000);
        LevelData level = *Singleton<LevelManage>::getInstance()->getDangQianGuanData(4);
        level.shijian = 1000000;
        level.huoguoList = {101};
        level.gukesuduList = {0.1f, 0.2f};
        screen->initlayer();
        screen->setGameCanShu(level);
        hub->addChild(screen, 2);
        screen->setVisible(true);
        hub->setGamePause(false);
        // Fill the restaurant and let the first coins land.
        for (long frame = 1; screen->sim().state().seatsTaken() < 6 || screen->sim().state().coins == 0; ++frame) {
            act(frame);
            director->step(kDt);
        }
    }
    ~FullRestaurant() {
        engine::Director::getInstance()->reset();
        engine::HttpClient::setInstance(nullptr);
        engine::KeyValueStore::setInstance(nullptr);
        engine::Clock::setInstance(nullptr);
    }

    // Cooks the next order and keeps a drink in use, as a busy player would.
    void act(long frame) {
        const level::LevelState& st = screen->sim().state();
        if (!st.cooking && st.makeTouchable && st.board.empty()) cook(level::LevelBot::nextOrder(st));
        if (frame % 64 == 0 && !st.drinkLock) tap("Button_anniu_" + std::to_string(5 + frame / 64 % 3));
    }

    GameLayer* screen = nullptr;

private:
    void tap(const std::string& name) { screen->buttonCallBack(screen->getKuang(name), engine::ui::TouchEventType::Ended); }
    void cook(int dish) {
        for (const level::Recipe& r : screen->sim().recipes().recognisable()) {
            if (r.id != dish) continue;
            tap("Button_shicai_" + std::to_string(r.guodi));
            for (const int side : r.peiliaoList) tap("Button_shicai_" + std::to_string(side));
            tap("CheckBox_anniu_1");
        }
    }

    std::vector<support::SilentHttpClient::Held> m_requests;
};

// A busy level's frames stepped by the director as the game runs them headless, with the dishes
// served counted.
inline void directorFrames(benchmark::State& state) {
    FullRestaurant restaurant;
    engine::Director* director = engine::Director::getInstance();
    ServedCounter counted(restaurant.screen->sim().state());
    long frame = 0;
    for (auto _ : state) {
        restaurant.act(++frame);
        director->step(kDt);
        counted.look(restaurant.screen->sim().state());
    }
    counted.report(state, restaurant.screen->sim().state());
}

}  // namespace bench
