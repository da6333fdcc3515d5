/*
 * Pins the random source to the C library's lrand48 sequence, with fixed numbers for two seeds and
 * a side by side run for others, and checks that a scripted source can take its place.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/services/Random.h"

namespace {

TEST(Random, MatchesKnownSequences) {
    const struct {
        long seed;
        long values[4];
    } cases[] = {
        {0, {366850414, 1610402240, 206956554, 1869309841}},
        {1, {89400484, 976015093, 1792756325, 721524505}},
    };
    for (const auto& c : cases) {
        engine::Random::seed(c.seed);
        for (long v : c.values) EXPECT_EQ(engine::Random::next(), v) << "seed " << c.seed;
    }
}

TEST(Random, AgreesWithTheCLibraryForOtherSeeds) {
    for (long seed : {42L, 1735000000L, -7L}) {
        engine::Random::seed(seed);
        srand48(seed);
        for (int i = 0; i < 100; ++i) ASSERT_EQ(engine::Random::next(), lrand48()) << seed;
    }
}

TEST(Random, ScriptedSourceReplacesAndRestores) {
    long n = 0;
    // The lambda refers to the local n, so the source has to be cleared before this test returns.
    engine::Random::setSource([&n] { return n++; });
    EXPECT_EQ(engine::Random::next(), 0);
    EXPECT_EQ(engine::Random::next(), 1);
    engine::Random::setSource({});
    engine::Random::seed(0);
    EXPECT_EQ(engine::Random::next(), 366850414);
}

}  // namespace
