// Test base for the table managers: the file service reads the fixtures under
// tests/support/fixtures, and every test starts with fresh managers and the real random source.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>

#include "engine/services/FileUtils.h"
#include "engine/services/Random.h"
#include "game/shell/LevelManage.h"
#include "game/shell/NPCManage.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"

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

// A random source that hands out scripted values and counts the draws; running dry fails the test.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::deque<long> values) : m_values(std::move(values)) {
        engine::Random::setSource([this] {
            ++m_draws;
            if (m_values.empty()) {
                ADD_FAILURE() << "more random draws than scripted";
                return 0L;
            }
            const long v = m_values.front();
            m_values.pop_front();
            return v;
        });
    }
    ~ScriptedRandom() { engine::Random::setSource({}); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    int draws() const { return m_draws; }

private:
    std::deque<long> m_values;
    int m_draws = 0;
};
