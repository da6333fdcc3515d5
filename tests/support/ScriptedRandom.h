// A random source that hands out scripted values in order and counts the draws. Once the script
// runs dry it hands out `afterwards` when given, and otherwise fails the test (and gives 0).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "engine/services/Random.h"

namespace support {

class ScriptedRandom {
public:
    explicit ScriptedRandom(std::deque<long> values, std::optional<long> afterwards = std::nullopt)
        : m_values(std::move(values)), m_afterwards(afterwards) {
        engine::Random::setSource([this] {
            ++m_draws;
            if (m_values.empty()) {
                if (m_afterwards) return *m_afterwards;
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

    // The draws so far, the ones after the script ran dry included.
    int draws() const { return m_draws; }

private:
    std::deque<long> m_values;
    std::optional<long> m_afterwards;
    int m_draws = 0;
};

}  // namespace support
