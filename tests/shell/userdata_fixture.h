// Test base for the player model and the request service: a fresh director, an in-memory
// store, the game's own tables as resources, a manual device clock, a seeded random source,
// the settings pointed at a scripted loopback server, and a fresh player model.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/ManualClock.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "engine/services/SqliteStore.h"
#include "game/shell/NetManage.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/VersionManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestHttpServer.h"

class UserDataFixture : public engine::testing::EngineFixture {
protected:
    // 2025-03-10 12:00:00 UTC, day 68 of the year.
    static constexpr double kStart = 1741608000.0;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::FileUtils::setInstance(nullptr);
        engine::FileUtils::getInstance()->setResourceRoot(sourceDir() + "/res");
        engine::KeyValueStore::setInstance(engine::SqliteStore::openInMemory());
        auto clock = std::make_unique<engine::ManualClock>(kStart);
        m_clock = clock.get();
        engine::Clock::setInstance(std::move(clock));
        engine::Random::setSource({});
        engine::Random::seed(7);
        engine::Settings settings;
        settings.server = server.url();
        settings.httpTimeout = 5;
        engine::Settings::set(settings);
        VersionManager::ChannelName = "anysdk";
        VersionManager::ClientVersionCode = std::string("1");
        VersionManager::ClientVersionName = "1.0.0";
        resetSingletons();
    }
    void TearDown() override {
        engine::HttpClient::setInstance(nullptr);
        server.stop();
        resetSingletons();
        EngineFixture::TearDown();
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

    UserData& user() { return *Singleton<UserData>::getInstance(); }
    engine::KeyValueStore& store() { return *engine::KeyValueStore::getInstance(); }
    engine::ManualClock& clock() { return *m_clock; }

    // Loads the model from the store and lets its time request complete.
    void loadAndSettle() {
        const std::size_t before = server.requestCount();
        user().loadData();
        ASSERT_TRUE(server.waitForRequests(before + 1, 5));
        ASSERT_TRUE(stepUntil([this] { return user().getServerState() != 0; }));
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

    // Steps frames for seconds of real time (to let answers that should not come show up).
    void settle(double seconds = 0.2) {
        stepUntil([] { return false; }, seconds);
    }

    // Requests to path received so far.
    std::vector<support::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<support::RecordedRequest> out;
        for (const support::RecordedRequest& r : server.requests()) {
            if (r.path == path) out.push_back(r);
        }
        return out;
    }

    support::TestHttpServer server;

private:
    engine::ManualClock* m_clock = nullptr;
};
