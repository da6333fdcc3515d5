// The test base of the game: on top of a fresh director and strict user-interface lookups, every
// service is reset before and after each test — the game's own resources as files, an in-memory
// store, a manual device clock at kStart, a seeded random source, a silent HTTP client that
// keeps every request unanswered until the test answers it, no audio, an empty Java side, no
// animation data, default settings and log sink, the version values and the music switch at
// their defaults — and the game's singletons (player model, request service, tables, level
// list, customers, action pools) start afresh. Area fixtures derive from it and set only what
// differs.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/Audio.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/ManualClock.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "engine/services/SqliteStore.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "game/shell/ActionManage.h"
#include "game/shell/LevelManage.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NPCManage.h"
#include "game/shell/NetManage.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/VersionManager.h"
#include "game/tutorial/GuideManage.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SilentHttpClient.h"

namespace support {

class GameFixture : public engine::testing::EngineFixture {
protected:
    // 2025-03-10 12:00:00 UTC, day 68 of the year.
    static constexpr double kStart = 1741608000.0;
    // The random seed of every test.
    static constexpr long kSeed = 7;

    void SetUp() override {
        EngineFixture::SetUp();
        resetServices();
        engine::FileUtils::getInstance()->setResourceRoot(sourceDir() + "/res");
        engine::KeyValueStore::setInstance(engine::SqliteStore::openInMemory());
        auto clock = std::make_unique<engine::ManualClock>(kStart);
        m_clock = clock.get();
        engine::Clock::setInstance(std::move(clock));
        engine::HttpClient::setInstance(std::make_unique<SilentHttpClient>(held));
        engine::Random::seed(kSeed);
        resetSingletons();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        resetSingletons();
        resetServices();
        engine::KeyValueStore::setInstance(nullptr);
        engine::Clock::setInstance(nullptr);
        engine::HttpClient::setInstance(nullptr);
        m_clock = nullptr;
    }

    // The source tree (HUOGUO_SOURCE_DIR, or the working directory).
    static std::string sourceDir() {
        const char* source = std::getenv("HUOGUO_SOURCE_DIR");
        return source ? source : ".";
    }
    // Drops the game's singletons; the next use makes them afresh.
    static void resetSingletons() {
        Singleton<ActionManage>::destroyInstance();
        Singleton<UserData>::destroyInstance();
        Singleton<NetManage>::destroyInstance();
        Singleton<NPCManage>::destroyInstance();
        Singleton<LevelManage>::destroyInstance();
        Singleton<SXmlManage>::destroyInstance();
        Singleton<GuideManage>::destroyInstance();
    }

    static UserData& user() { return *Singleton<UserData>::getInstance(); }
    static engine::KeyValueStore& store() { return *engine::KeyValueStore::getInstance(); }
    // Writes a store key and flushes the store, as the model's own writes do: a state planted
    // before the screen or rule under test reads it.
    static void plantInt(const std::string& key, int value) {
        store().setInt(key, value);
        store().flush();
    }
    static void plantString(const std::string& key, const std::string& value) {
        store().setString(key, value);
        store().flush();
    }
    // The device clock, set at kStart.
    engine::ManualClock& clock() { return *m_clock; }

    // Answers held request i with a completed response carrying body.
    void answer(std::size_t i, const std::string& body) {
        ASSERT_LT(i, held.size());
        SilentHttpClient::answer(held[i], body);
    }

    // Marks every map guide started, for tests of the map and its screens that play them
    // themselves (the tutorial tests run the guides).
    static void markMapGuidesDone() {
        for (int level = 1; level <= 30; ++level) plantInt("mapGuide_" + std::to_string(level), 1);
    }
    // The held requests to a path, oldest first (their indices in held).
    std::vector<std::size_t> requestsTo(const std::string& path) const {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < held.size(); ++i) {
            if (held[i].request.url.ends_with("/" + path)) found.push_back(i);
        }
        return found;
    }
    // The body of the last request to a path ("" when none).
    std::string lastBody(const std::string& path) const {
        const std::vector<std::size_t> found = requestsTo(path);
        return found.empty() ? "" : held[found.back()].request.body;
    }
    // Answers the last request to a path with body.
    void answerLast(const std::string& path, const std::string& body) {
        const std::vector<std::size_t> found = requestsTo(path);
        ASSERT_FALSE(found.empty()) << "no request to " << path;
        answer(found.back(), body);
    }
    // Fails the last request to a path as a lost connection does.
    void failLast(const std::string& path) {
        const std::vector<std::size_t> found = requestsTo(path);
        ASSERT_FALSE(found.empty()) << "no request to " << path;
        engine::HttpResponse response;
        response.errorBuffer = "connection refused";
        held[found.back()].callback(response);
    }
    // The requests the silent client has taken, oldest first, none answered unless told.
    std::vector<SilentHttpClient::Held> held;

private:
    static void resetServices() {
        engine::FileUtils::setInstance(nullptr);
        engine::Audio::setInstance(nullptr);
        engine::JavaBridge::getInstance()->clear();
        engine::ArmatureDataManager::getInstance()->clear();
        engine::Random::setSource({});
        engine::Settings::set({});
        engine::Log::setSink({});
        MusicManage::s_isMusic = true;
        VersionManager::ChannelName = "null";
        VersionManager::UMChannel = "null";
        VersionManager::ClientVersionCode = std::string("1");  // a plain one-letter literal trips GCC -Wrestrict
        VersionManager::ClientVersionName = "1.0.0";
        VersionManager::isAnysdkLogin = false;
        VersionManager::isDrovane = false;
    }

    engine::ManualClock* m_clock = nullptr;
};

}  // namespace support
