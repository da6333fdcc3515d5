// The process-wide random source: a 48-bit linear congruential generator with exactly the
// sequence of POSIX srand48 / lrand48, so a seed replays a game.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Random {
public:
    // Seeds the generator as srand48 does: state = (seed << 16) | 0x330E.
    static void seed(long seed);
    // The next value in [0, 2^31), as lrand48.
    static long next();
    // Replaces the generator with a scripted source (tests); an empty function restores it.
    static void setSource(std::function<long()> source);

private:
    static std::uint64_t& state();
};

}  // namespace engine
