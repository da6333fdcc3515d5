/*
 * Draws come from one shared engine under one lock. weighted() takes its number through between(),
 * so it must not hold the lock itself: the mutex is not recursive.
 */
#include "devserver/Random.h"

#include <algorithm>
#include <numeric>

namespace devserver {
namespace {

std::uint64_t entropy() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

Random::Random(std::optional<std::uint64_t> seed) : m_engine(seed ? *seed : entropy()) {}

std::int64_t Random::between(std::int64_t first, std::int64_t last) {
    const std::lock_guard lock(m_mutex);
    // The distribution requires first <= last.
    return std::uniform_int_distribution<std::int64_t>(first, last)(m_engine);
}

std::size_t Random::weighted(std::span<const int> weights) {
    std::int64_t total = 0;
    for (const int w : weights) total += std::max(w, 0);
    if (total == 0) return 0;
    // Weights {3, 0, 2} give r from 0 to 4; r = 3 becomes 0, 0, then -2, so index 2 is drawn.
    std::int64_t r = between(0, total - 1);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        r -= std::max(weights[i], 0);
        if (r < 0) return i;
    }
    return weights.size() - 1;
}

void Random::shuffle(std::vector<std::int64_t>& values) {
    const std::lock_guard lock(m_mutex);
    std::shuffle(values.begin(), values.end(), m_engine);
}

}  // namespace devserver
