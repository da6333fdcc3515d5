// Test base for the title screen and the login panel: a fresh director, an in-memory store, the
// game's own resources (layouts, animations, texts), a manual device clock, a seeded random
// source, the settings pointed at a scripted loopback server that answers the time request, and
// the hub running with the real title screen and waiting overlay. Strict reports (a widget name
// a layout lacks) fail the test; bubbles are read back from the log.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/ManualClock.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "engine/services/SqliteStore.h"
#include "engine/ui/StrictMode.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "game/shell/ButtonArmature.h"
#include "game/shell/GameScene.h"
#include "game/shell/NetManage.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/VersionManager.h"
#include "game/social/BeginLayer.h"
#include "game/social/DengDaiLayer.h"
#include "game/social/DengLu.h"
#include "game/social/DengLuNet.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestHttpServer.h"

class TitleFixture : public engine::testing::EngineFixture {
protected:
    // 2025-03-10 12:00:00 UTC.
    static constexpr double kStart = 1741608000.0;
    static constexpr const char* kTimeAnswer = R"({"result":[1741608000,0,1,0,0]})";
    static constexpr int kBubbleGateFrames = 61;  // one bubble a second

    void SetUp() override {
        EngineFixture::SetUp();
        engine::FileUtils::setInstance(nullptr);
        engine::FileUtils::getInstance()->setResourceRoot(sourceDir() + "/res");
        engine::KeyValueStore::setInstance(engine::SqliteStore::openInMemory());
        engine::Clock::setInstance(std::make_unique<engine::ManualClock>(kStart));
        engine::Random::setSource({});
        engine::Random::seed(7);
        engine::Settings settings;
        settings.server = server.url();
        settings.httpTimeout = 5;
        engine::Settings::set(settings);
        engine::JavaBridge::getInstance()->clear();
        engine::ArmatureDataManager::getInstance()->clear();
        // The guide figures that the preload's animation pools use; nothing in the game
        // registers their file yet.
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animation/rwdongzuo.json");
        engine::ui::setStrictHandler([this](const std::string& report) { m_reports.push_back(report); });
        engine::Log::setSink([this](engine::LogLevel, std::string_view line) { m_log.emplace_back(line); });
        VersionManager::ChannelName = "anysdk";
        VersionManager::UMChannel = "null";
        VersionManager::ClientVersionName = "1.0.0";
        VersionManager::isAnysdkLogin = false;
        VersionManager::isDrovane = false;
        BeginLayer::isNormalLogin = false;
        BeginLayer::isOldData = false;
        resetSingletons();
        GameScene::setTitleScreenMaker(&BeginLayer::create);
        GameScene::setWaitingOverlayMaker(&DengDaiLayer::create);
        server.script("/zrelease/time_60.lua", support::ScriptedReply::json(kTimeAnswer));
    }
    void TearDown() override {
        EXPECT_TRUE(m_reports.empty()) << "strict report: " << m_reports.front();
        engine::HttpClient::setInstance(nullptr);
        server.stop();
        EngineFixture::TearDown();
        resetSingletons();
        GameScene::setTitleScreenMaker({});
        GameScene::setWaitingOverlayMaker({});
        engine::ui::setStrictHandler({});
        engine::Log::setSink({});
        engine::ArmatureDataManager::getInstance()->clear();
        engine::JavaBridge::getInstance()->clear();
        engine::KeyValueStore::setInstance(nullptr);
        engine::Clock::setInstance(nullptr);
        engine::FileUtils::setInstance(nullptr);
        engine::Settings::set({});
    }

    static std::string sourceDir() {
        const char* source = std::getenv("HUOGUO_SOURCE_DIR");
        return source ? source : ".";
    }
    static void resetSingletons() {
        Singleton<UserData>::destroyInstance();
        Singleton<NetManage>::destroyInstance();
        Singleton<SXmlManage>::destroyInstance();
    }

    static UserData& user() { return *Singleton<UserData>::getInstance(); }
    static engine::KeyValueStore& store() { return *engine::KeyValueStore::getInstance(); }
    static GameScene* hub() { return GameScene::getGameScene(); }
    static BeginLayer* title() { return BeginLayer::current(); }
    static std::string words(const std::string& key) { return DengLuNet::words(key); }

    // Runs the hub until its title screen is shown and, unless told not to, the time request
    // has been answered.
    BeginLayer* runTitle(bool waitForTime = true) {
        director()->runWithScene(GameScene::createScene());
        EXPECT_TRUE(stepUntil([] { return title() != nullptr; }, 10)) << "no title screen";
        if (waitForTime) {
            EXPECT_TRUE(stepUntil([] { return user().getServerState() != 0; }));
        }
        return title();
    }

    // The login panel on the hub, or null.
    static DengLu* panel() {
        for (engine::Node* child : hub()->getChildren()) {
            if (auto* p = dynamic_cast<DengLu*>(child)) return p;
        }
        return nullptr;
    }

    // The widget name inside root (a strict report when missing).
    template <class T = engine::ui::Widget>
    static T* widget(engine::Node* root, const std::string& name) {
        return engine::ui::seekWidget<T>(root, name);
    }

    // A tap at the centre of node, as a player's finger would land.
    static void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Rect box = node->getWorldBoundingBox();
        const engine::Vec2 centre(box.getMidX(), box.getMidY());
        director()->touch(engine::TouchPhase::Began, centre);
        director()->touch(engine::TouchPhase::Ended, centre);
    }

    // Steps frames until done() holds or seconds of real time passed.
    bool stepUntil(const std::function<bool()>& done, double seconds = 5) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            stepFrames(1);
        }
        return true;
    }
    // Steps frames for seconds of real time, to let answers that should not come show up.
    void settle(double seconds = 0.2) { stepUntil([] { return false; }, seconds); }
    // Waits until no request holds the waiting overlay.
    bool answered() { return stepUntil([] { return !hub()->isDengDaiShown(); }); }

    // Requests to "/zrelease/" + path received so far.
    std::vector<support::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<support::RecordedRequest> out;
        for (const support::RecordedRequest& r : server.requests()) {
            if (r.path == "/zrelease/" + path) out.push_back(r);
        }
        return out;
    }
    void answer(const std::string& path, const std::string& body) {
        server.script("/zrelease/" + path, support::ScriptedReply::json(body));
    }

    // The texts of the bubbles shown so far.
    std::vector<std::string> bubbles() const {
        std::vector<std::string> out;
        for (const std::string& line : m_log) {
            if (line.starts_with("bubble: ")) out.push_back(line.substr(8));
        }
        return out;
    }
    std::string lastBubble() const {
        const auto all = bubbles();
        return all.empty() ? "" : all.back();
    }

    // A login answer with status 1 for account id and name; extra is inserted into "result".
    static std::string loginAnswer(int id, const std::string& name, const std::string& password,
                                   const std::string& extra = "") {
        return R"({"result":{"status":1,"userData":{"userID":)" + std::to_string(id) + R"(,"username":")" + name +
               R"(","password":")" + password + R"("})" + (extra.empty() ? "" : "," + extra) + "}}";
    }
    // A completed response with body.
    static engine::HttpResponse okResponse(const std::string& body) { return {200, true, body, "", ""}; }

    support::TestHttpServer server;

private:
    std::vector<std::string> m_reports;
    std::vector<std::string> m_log;
};
