// Customers: who comes and when, where they sit, what they order, how long they wait, their
// moods, the unhappy departures, the scripted first customers and the rush wave. Every random
// draw comes from the process-wide lrand48 sequence in a fixed order.
#pragma once

#include "game/level/Hint.h"
#include "game/level/LevelContext.h"

namespace level {

class Customers {
public:
    Customers(LevelContext& ctx, Hint& hint) : ctx_(ctx), hint_(hint) {}

    // Builds the level's customer pool and the special customer.
    void prepare();
    // Waiting, moods and unhappy departures (one frame).
    void waiting(float dt);
    // New customers and the rush wave (one frame).
    void arrivals(float dt);
    // The rush banner has passed: the wave starts.
    void runTimers();

    // Seats one new customer.
    void randNPC();
    // The dish d, or a drawn one when d is 0.
    int randDianCai(int d);
    // A dish no seated customer ordered, giving up after ten repeats.
    int randCaiPuId();
    // The next customer type: the forced one when it is in the pool, else a weighted draw that
    // skips the excluded type (or the special customer by its chance).
    Customer pick(int excluded, int forced);
    // The next arrival interval, between the level's two bounds in steps of 0.1 s.
    float nextInterval();
    // The first free seat at or after start, wrapping round; -1 when all are taken.
    static int getWeiZhi(const LevelState& st, int start);
    // The patience of a new customer of type id at seat s.
    float patienceFor(int s, int id, int r) const;

private:
    void refreshGuKe(int p, int seat, const Customer* c);
    void leaveUnhappy(int seat);
    int scriptedSeat(int s, bool& fill);

    LevelContext& ctx_;
    Hint& hint_;
};

}  // namespace level
