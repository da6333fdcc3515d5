// Test base for the table managers: the file service reads the fixtures under
// tests/support/fixtures, and every test starts with fresh managers and the real random source.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/services/FileUtils.h"
#include "engine/services/Random.h"
#include "game/shell/LevelManage.h"
#include "game/shell/NPCManage.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "tests/support/ScriptedRandom.h"

class TablesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::setInstance(nullptr);
        engine::FileUtils::getInstance()->setResourceRoot(fixtureRoot());
        reset();
    }
    void TearDown() override {
        reset();
        engine::FileUtils::setInstance(nullptr);
        engine::Random::setSource({});
    }

    static std::string fixtureRoot() {
        const char* source = std::getenv("HUOGUO_SOURCE_DIR");
        return std::string(source ? source : ".") + "/tests/support/fixtures";
    }
    static void reset() {
        Singleton<NPCManage>::destroyInstance();
        Singleton<LevelManage>::destroyInstance();
        Singleton<SXmlManage>::destroyInstance();
    }
};

// The scripted random source of the table tests: running dry fails the test.
using support::ScriptedRandom;
