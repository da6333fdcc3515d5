// Test base for the level result screen: the hub's scene over the game's own resources, an
// in-memory store, held requests, a scripted or seeded random source, strict layout lookups,
// and a host that records where the screen sends the player.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ModelEdit.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/Audio.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Random.h"
#include "engine/ui/StrictMode.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/hub/GameScene.h"
#include "game/level/GameOverLayer.h"
#include "game/level/GameOverLayerHost.h"
#include "game/shell/ActionManage.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NetManage.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/VersionManager.h"
#include "tests/support/EngineFixture.h"

// Keeps every request unanswered, so no answer changes the player model during a test.
class ResultHeldHttp final : public engine::HttpClient {
public:
    void post(engine::HttpRequest, engine::HttpCallback, engine::Ref*) override {}
    void setConnectTimeout(double) override {}
    double getConnectTimeout() const override { return kDefaultConnectTimeout; }
    void setTotalTimeout(double) override {}
    double getTotalTimeout() const override { return 0; }
};

// Records the screen's calls outside itself; the video answers with videoResult when set.
class ResultRecordingHost final : public GameOverLayerHost {
public:
    explicit ResultRecordingHost(std::vector<std::string>& calls) : m_calls(calls) {}
    void toGameMenu() override { m_calls.push_back("map"); }
    void toGameShuoMing(int level) override { m_calls.push_back("shuoming " + std::to_string(level)); }
    void openDiamondOffer() override { m_calls.push_back("diamond offer"); }
    void openDownloadPopup(int state) override { m_calls.push_back("download " + std::to_string(state)); }
    void showVideo(std::function<void(bool)> done) override {
        m_calls.push_back("video");
        m_video = std::move(done);
    }
    void bubble(const std::string& text) override { bubbles.push_back(text); }
    void finishLevel(const std::string& label) override { m_calls.push_back("finish " + label); }
    void failLevel(const std::string& label) override { m_calls.push_back("fail " + label); }
    void onEvent(const std::string& event, const std::string& label) override {
        m_calls.push_back(event + " " + label);
    }
    // The bubbles asked for, apart from the other calls.
    std::vector<std::string> bubbles;
    // Ends the video offer that is waiting.
    void endVideo(bool watched) {
        if (m_video) std::exchange(m_video, nullptr)(watched);
    }

private:
    std::vector<std::string>& m_calls;
    std::function<void(bool)> m_video;
};

class ResultFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::HttpClient::setInstance(std::make_unique<ResultHeldHttp>());
        engine::FileUtils::setInstance(nullptr);
        const char* source = std::getenv("HUOGUO_SOURCE_DIR");
        engine::FileUtils::getInstance()->setResourceRoot(std::string(source ? source : ".") + "/res");
        engine::KeyValueStore::setInstance(nullptr);
        engine::JavaBridge::getInstance()->clear();
        engine::Clock::setInstance(nullptr);
        engine::Audio::setInstance(nullptr);
        engine::Random::setSource({});
        engine::Random::seed(11);
        engine::ArmatureDataManager::getInstance()->clear();
        engine::ui::setStrictHandler([](const std::string& message) { ADD_FAILURE() << "strict report: " << message; });
        VersionManager::ChannelName = "anysdk";
        resetSingletons();
        auto host = std::make_unique<ResultRecordingHost>(calls);
        m_host = host.get();
        GameOverLayerHost::set(std::move(host));
        director()->runWithScene(GameScene::createScene());
        hub = GameScene::getGameScene();
        ASSERT_NE(hub, nullptr);
        // The guide figures of the shared pools come with a later preload step.
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animation/rwdongzuo.json");
        Singleton<ActionManage>::getInstance();
        testsupport::editSwitches(*user(), [](ServerSwitches& s) { s.channelState = 1; });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        GameOverLayerHost::set(nullptr);
        engine::ui::setStrictHandler({});
        engine::ArmatureDataManager::getInstance()->clear();
        engine::Random::setSource({});
        engine::KeyValueStore::setInstance(nullptr);
        engine::FileUtils::setInstance(nullptr);
        engine::HttpClient::setInstance(nullptr);
        resetSingletons();
    }

    static void resetSingletons() {
        Singleton<ActionManage>::destroyInstance();
        Singleton<UserData>::destroyInstance();
        Singleton<NetManage>::destroyInstance();
        Singleton<SXmlManage>::destroyInstance();
    }

    static UserData* user() { return Singleton<UserData>::getInstance(); }
    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

    // The result screen on the hub (the last one added), or null.
    GameOverLayer* result() const {
        GameOverLayer* found = nullptr;
        for (engine::Node* child : hub->getChildren()) {
            if (auto* screen = dynamic_cast<GameOverLayer*>(child)) found = screen;
        }
        return found;
    }
    int results() const {
        int n = 0;
        for (engine::Node* child : hub->getChildren()) n += dynamic_cast<GameOverLayer*>(child) != nullptr;
        return n;
    }
    engine::ui::Widget* widget(const std::string& name) const { return engine::ui::seekWidgetByName(result(), name); }
    std::string text(const std::string& name) const {
        return engine::ui::seekWidget<engine::ui::TextAtlas>(result(), name)->getString();
    }

    // Steps frames until done holds or seconds of simulated time pass; whether it held.
    bool runUntil(const std::function<bool()>& done, float seconds = 20) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            director()->step(kFrame);
        }
        return done();
    }
    // Runs until the screen shows its leave button (the takings are credited by then).
    bool runToButtons() {
        return runUntil([this] { return result() && widget("Button_14_guanbi")->isVisible(); });
    }
    // Taps a widget of the result screen at its centre, as a player would.
    void tap(const std::string& name) {
        engine::ui::Widget* w = widget(name);
        ASSERT_NE(w, nullptr) << name;
        const engine::Size size = w->getContentSize();
        const engine::Vec2 at = w->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        director()->touch(engine::TouchPhase::Began, at);
        director()->touch(engine::TouchPhase::Ended, at);
        director()->step(kFrame);
    }
    // Sets the VIP level without its purchase-limit side effects mattering to the test.
    static void setVip(int level) { user()->setVIPLevel(level); }
    // The scripted random source: the values in order, then the seeded generator.
    void scriptRandom(std::deque<long> values) {
        m_script = std::move(values);
        engine::Random::setSource([this] {
            ++draws;
            if (m_script.empty()) return 12345L;
            const long v = m_script.front();
            m_script.pop_front();
            return v;
        });
    }

    GameScene* hub = nullptr;
    std::vector<std::string> calls;
    int draws = 0;
    ResultRecordingHost* m_host = nullptr;

private:
    std::deque<long> m_script;
};
