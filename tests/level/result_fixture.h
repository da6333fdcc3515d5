// Test base for the level result screen: the game's test base with the hub's scene running, a
// scripted or seeded random source, and a host that records where the screen sends the player.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/hub/GameScene.h"
#include "game/level/GameOverLayer.h"
#include "game/level/GameOverLayerHost.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ModelEdit.h"
#include "tests/support/ScriptedRandom.h"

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

class ResultFixture : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        markMapGuidesDone();
        engine::Random::seed(11);
        VersionManager::ChannelName = "anysdk";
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
        GameFixture::TearDown();
        GameOverLayerHost::set(nullptr);
        m_random.reset();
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
    static bool runUntil(const std::function<bool()>& done, float seconds = 20) {
        return EngineFixture::runUntil(done, seconds);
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
    // The scripted random source: the values in order, then 12345 for every further draw.
    void scriptRandom(std::deque<long> values) { m_random.emplace(std::move(values), 12345L); }
    // The draws from the scripted source so far.
    int draws() const { return m_random ? m_random->draws() : 0; }

    GameScene* hub = nullptr;
    std::vector<std::string> calls;
    ResultRecordingHost* m_host = nullptr;

private:
    std::optional<support::ScriptedRandom> m_random;
};
