// The player's helps in a level: the four items (serve everyone, cups back, more time, restock)
// and the three drink cups that calm the customer with the least patience left, with the drink
// lock, the cups coming back and their pulse.
#pragma once

#include "game/level/Belt.h"
#include "game/level/LevelContext.h"

namespace level {

class Helps {
public:
    Helps(LevelContext& ctx, Belt& belt) : ctx_(ctx), belt_(belt) {}

    // The 1.2-second lock after a drink (one frame).
    void lockTick(float dt);
    // Used cups come back one by one (one frame).
    void cupsBack(float dt);
    // The cups pulse while someone is below 30 % patience, for the first few drinks.
    void cupPulse();
    // A tap on item button n (1..4).
    void item(int n);
    // A tap on drink cup 0..2.
    void drink(int cup);
    // A drink landing and the item bubble going.
    void runTimers();

private:
    void serveAll();

    LevelContext& ctx_;
    Belt& belt_;
};

}  // namespace level
