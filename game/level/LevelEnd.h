// The end of a level: the end test with its win conditions, the lost level's time-up page (or,
// on "appstore" after a revive, the failure screen), the won level's bonus coins, closing sign,
// stars and frontier, the result hand-over, and the revive that gives 20 more seconds.
#pragma once

#include "game/level/LevelContext.h"

namespace level {

class LevelEnd {
public:
    explicit LevelEnd(LevelContext& ctx) : ctx_(ctx) {}

    // Whether the counts meet the level's condition (types 1 coins, 2 served, 3 unhappy).
    static bool meets(const LevelData& row, int coins, int served, int unhappy);
    // Stars for the coins (bonus included): 3, 2, or at least 1.
    static int starsFor(const LevelData& row, int coins);

    // The end test: pauses the level and starts the win or loss sequence.
    void test();
    // The revive after the time-up page charged it.
    void revive();
    // Restarts the clock with 20 seconds and forgets the unhappy customers.
    void addTime();
    // The steps of the win and loss sequences.
    void runTimers();

private:
    LevelTally tally(int coins) const;
    void result();

    LevelContext& ctx_;
};

}  // namespace level
