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
#include "game/level/GameLayer.h"
#include "game/shell/ActionManage.h"
#include "game/shell/GameScene.h"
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

    // The widget of the level screen called name (a missing one fails the test).
    engine::ui::Widget* widget(const std::string& name) const {
        return engine::ui::seekWidgetByName(screen->getKuang("Panel_gamelayer"), name);
    }
    // A tap in the middle of node, through the director.
    static void tap(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        director()->touch(engine::TouchPhase::Began, at);
        director()->touch(engine::TouchPhase::Ended, at);
    }
    void tap(const std::string& name) const { tap(widget(name)); }
    // Runs the game for seconds of simulated time.
    static void run(float seconds) { stepFrames(int(seconds * 60.0f + 0.5f)); }
    // Runs frames until done() holds or seconds have passed; whether it held.
    template <class Done>
    static bool runUntil(Done done, float seconds) {
        for (int i = int(seconds * 60.0f); i > 0 && !done(); --i) stepFrames(1);
        return done();
    }

    // The ingredients of a recipe as the recipe table lists them: its broth base, then its side
    // ingredients in order.
    static std::vector<int> recipe(int dish) {
        SXmlManage* tables = Singleton<SXmlManage>::getInstance();
        const std::string id = std::to_string(dish);
        std::vector<int> ingredients{std::stoi(tables->getXmlCCStringForName("xml/caipu.xml", id, "guodi"))};
        for (int k = 1; k <= 4; ++k) {
            const std::string side = tables->getXmlCCStringForName("xml/caipu.xml", id, "peiliao" + std::to_string(k));
            if (!side.empty() && side != "0") ingredients.push_back(std::stoi(side));
        }
        return ingredients;
    }
    // Taps a recipe's ingredients and then the make button.
    void cook(int dish) const {
        for (const int i : recipe(dish)) tap("Button_shicai_" + std::to_string(i));
        tap("CheckBox_anniu_1");
    }
    // Taps every coin waiting on a table.
    void collectCoins() const {
        for (engine::Node* coin : widget("Panel_9")->getChildren()) {
            if (coin->getName().rfind("FeiDaJinBi_", 0) != 0) continue;
            auto* touch = dynamic_cast<engine::ui::Widget*>(coin->getChildByName("touch_image"));
            if (touch && touch->isTouchEnabled()) tap(touch);
        }
    }
    // The customer figure standing at seat s, or null.
    engine::Armature* figureAt(int s) const {
        return dynamic_cast<engine::Armature*>(widget("Image_23_" + std::to_string(s))->getChildByTag(s));
    }

    GameScene* hub = nullptr;
    GameLayer* screen = nullptr;
};

}  // namespace level::testing
