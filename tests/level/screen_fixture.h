// Test base for the level screen: the hub running over the game's own resources, an in-memory
// store, a manual device clock, no answers from the server, strict widget and animation lookups,
// and the level screen made by the hub's preload. A level starts the way the dialog host starts
// one, and taps go through the director at the widgets' places, as a player's would.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/services/Audio.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/ManualClock.h"
#include "engine/services/Random.h"
#include "engine/services/SqliteStore.h"
#include "engine/ui/StrictMode.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/armature/ArmatureAnimation.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "game/hub/GameScene.h"
#include "game/level/GameLayer.h"
#include "game/shell/ActionManage.h"
#include "game/shell/LevelManage.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NPCManage.h"
#include "game/shell/NetManage.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/VersionManager.h"
#include "tests/level/silent_http.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LevelPlayer.h"

namespace level::testing {

class ScreenFixture : public engine::testing::EngineFixture {
protected:
    // 2025-03-10 12:00:00 UTC.
    static constexpr double kStart = 1741608000.0;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::ui::setStrictHandler([](const std::string& message) { ADD_FAILURE() << "strict report: " << message; });
        engine::FileUtils::setInstance(nullptr);
        engine::KeyValueStore::setInstance(engine::SqliteStore::openInMemory());
        engine::Clock::setInstance(std::make_unique<engine::ManualClock>(kStart));
        engine::HttpClient::setInstance(std::make_unique<SilentHttpClient>());
        engine::JavaBridge::getInstance()->clear();
        engine::Audio::setInstance(nullptr);
        engine::ArmatureDataManager::getInstance()->clear();
        engine::Random::setSource({});
        MusicManage::s_isMusic = true;
        VersionManager::ChannelName = "";
        resetSingletons();
        director()->runWithScene(GameScene::createScene());
        hub = GameScene::getGameScene();
        ASSERT_NE(hub, nullptr);
        hub->init_ziyuan(1);
        hub->init_ziyuan(5);
        screen = hub->getGameLayer();
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        resetSingletons();
        engine::ArmatureDataManager::getInstance()->clear();
        engine::ui::setStrictHandler({});
        engine::HttpClient::setInstance(nullptr);
        engine::KeyValueStore::setInstance(nullptr);
        engine::Clock::setInstance(nullptr);
        engine::FileUtils::setInstance(nullptr);
        engine::Audio::setInstance(nullptr);
        VersionManager::ChannelName = "";
    }

    static void resetSingletons() {
        Singleton<ActionManage>::destroyInstance();
        Singleton<UserData>::destroyInstance();
        Singleton<NetManage>::destroyInstance();
        Singleton<NPCManage>::destroyInstance();
        Singleton<LevelManage>::destroyInstance();
        Singleton<SXmlManage>::destroyInstance();
    }

    static UserData& user() { return *Singleton<UserData>::getInstance(); }
    const LevelState& st() const { return screen->sim().state(); }

    // Starts level n as the dialog host does: prepared, shown on the hub, running.
    void startLevel(int n) {
        const LevelData* level = Singleton<LevelManage>::getInstance()->getDangQianGuanData(n);
        ASSERT_NE(level, nullptr) << n;
        user().setDangQianGuan(n);
        screen->initlayer();
        screen->setGameCanShu(*level);
        if (!screen->getParent()) hub->addChild(screen, 2);
        screen->setVisible(true);
        hub->setGamePause(false);
    }

    // The player's view of the level screen: its widgets, taps, recipes, cooking and coins.
    support::LevelPlayer player() const { return support::LevelPlayer(*screen); }
    // The widget of the level screen called name (a missing one fails the test).
    engine::ui::Widget* widget(const std::string& name) const { return player().widget(name); }
    // A tap in the middle of node, through the director.
    static void tap(const engine::Node* node) { support::LevelPlayer::tap(node); }
    void tap(const std::string& name) const { tap(widget(name)); }
    // Runs the game for seconds of simulated time.
    static void run(float seconds) { stepFrames(int(seconds * 60.0f + 0.5f)); }
    // Runs frames until done() holds or seconds have passed; whether it held.
    template <class Done>
    static bool runUntil(Done done, float seconds) {
        for (int i = int(seconds * 60.0f); i > 0 && !done(); --i) stepFrames(1);
        return done();
    }

    static std::vector<int> recipe(int dish) { return support::LevelPlayer::recipe(dish); }
    void cook(int dish) const { player().cook(dish); }
    void collectCoins() const { player().collectCoins(); }
    engine::Armature* figureAt(int s) const { return player().figureAt(s); }

    GameScene* hub = nullptr;
    GameLayer* screen = nullptr;
};

}  // namespace level::testing
