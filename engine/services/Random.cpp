/*
 * Steps one shared 48-bit state under a mutex, unless a scripted source is set to answer instead.
 */
#include "engine/services/Random.h"

#include <mutex>

namespace engine {
namespace {

constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr std::uint64_t kIncrement = 0xB;
constexpr std::uint64_t kMask = (1ULL << 48) - 1;

std::mutex& randomMutex() {
    static std::mutex m;
    return m;
}

std::function<long()>& scripted() {
    static std::function<long()> source;
    return source;
}

}  // namespace

std::uint64_t& Random::state() {
    static std::uint64_t s = 0x1234ABCD330EULL;  // lrand48's state before any srand48
    return s;
}

void Random::seed(long seed) {
    const std::lock_guard lock(randomMutex());
    // Only the low 32 bits of the seed count; seed 1 gives state 0x1330E.
    state() = ((static_cast<std::uint64_t>(seed) & 0xFFFFFFFFULL) << 16 | 0x330EULL) & kMask;
}

long Random::next() {
    const std::lock_guard lock(randomMutex());
    // The source runs with the lock held, so it must not call back into this class.
    if (scripted()) return scripted()();
    // Wrapping modulo 2^64 leaves the low 48 bits exact.
    state() = (kMultiplier * state() + kIncrement) & kMask;
    return static_cast<long>(state() >> 17);
}

void Random::setSource(std::function<long()> source) {
    const std::lock_guard lock(randomMutex());
    scripted() = std::move(source);
}

}  // namespace engine
