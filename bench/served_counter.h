// Counts what a busy restaurant does over a benchmark's measured frames: customers served (paid),
// coins credited to the counter, tips given and coins landed, read from the level's state.
#pragma once

#include <benchmark/benchmark.h>

#include "game/level/LevelState.h"

namespace bench {

class ServedCounter {
public:
    // Starts counting from the state as it stands.
    explicit ServedCounter(const level::LevelState& st)
        : m_served(st.served), m_coins(st.coins), m_pulses(st.counterPulses), m_lastCoin(st.nextCoinId) {}

    // Looks at the coins made since the last look (once a frame: a coin lives longer than that).
    void look(const level::LevelState& st) {
        for (const level::Coin& coin : st.coinNodes) {
            if (coin.id <= m_lastCoin) continue;
            m_tips += coin.tip ? 1 : 0;
        }
        m_lastCoin = st.nextCoinId;
    }

    // Writes the counts since the start into the benchmark's counters.
    void report(benchmark::State& state, const level::LevelState& st) const {
        state.counters["served"] = double(st.served - m_served);
        state.counters["coins_credited"] = double(st.coins - m_coins);
        state.counters["coins_landed"] = double(st.counterPulses - m_pulses);
        state.counters["tips"] = double(m_tips);
        state.counters["seated"] = st.seatsTaken();
        state.counters["pots"] = st.potsInFlight();
    }

private:
    int m_served, m_coins, m_pulses, m_lastCoin;
    int m_tips = 0;
};

}  // namespace bench
