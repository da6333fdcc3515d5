// Test base for the user-interface engine: a fresh director, the file service rooted at
// tests/support/fixtures, empty caches, and strict reports collected so that an unexpected one
// fails the test (tests that expect reports take them with takeReports).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/StrictMode.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "engine/ui/nodes/SpriteFrameCache.h"
#include "engine/ui/nodes/TextureCache.h"
#include "tests/support/EngineFixture.h"

namespace engine::testing {

class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FileUtils::setInstance(nullptr);
        FileUtils::getInstance()->setResourceRoot(fixtureRoot());
        ui::setStrictHandler([this](const std::string& message) { m_reports.push_back(message); });
        Log::setSink([this](LogLevel, std::string_view line) { m_log.emplace_back(line); });
        clearCaches();
    }
    void TearDown() override {
        EXPECT_TRUE(m_reports.empty()) << "unexpected strict report: " << m_reports.front();
        EngineFixture::TearDown();
        clearCaches();
        ui::setStrictHandler({});
        Log::setSink({});
        FileUtils::setInstance(nullptr);
    }

    static std::string fixtureRoot() {
        const char* source = std::getenv("HUOGUO_SOURCE_DIR");
        return std::string(source ? source : ".") + "/tests/support/fixtures";
    }

    // The strict reports so far (and forgets them).
    std::vector<std::string> takeReports() { return std::exchange(m_reports, {}); }
    // Every log line so far.
    const std::vector<std::string>& logLines() const { return m_log; }

private:
    static void clearCaches() {
        ArmatureDataManager::getInstance()->clear();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeUnusedTextures();
    }

    std::vector<std::string> m_reports;
    std::vector<std::string> m_log;
};

}  // namespace engine::testing
