// The server's one random generator: every draw of every account (chests, slot plays, market
// pages, blessing-tree rewards) comes from it, under its lock, so that no account can foresee a
// prize from its id and the time. Seeded from the system's entropy, or from a fixed seed for tests
// and replayed runs.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <span>
#include <vector>

namespace devserver {

class Random {
public:
    // A generator seeded from the system's entropy, or from seed when one is given.
    explicit Random(std::optional<std::uint64_t> seed = std::nullopt);

    // A number from first to last, both included.
    std::int64_t between(std::int64_t first, std::int64_t last);
    // The index of a row drawn by its weight (negative weights count as 0); 0 when all are 0.
    std::size_t weighted(std::span<const int> weights);
    // Puts the values in a random order.
    void shuffle(std::vector<std::int64_t>& values);

private:
    std::mutex m_mutex;
    std::mt19937_64 m_engine;
};

}  // namespace devserver
