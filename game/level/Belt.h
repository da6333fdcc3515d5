// The conveyor belt: cooked pots enter one belt spacing apart and reserve the customers who
// ordered them, travel right to left past the seats, are delivered within 20 points of a seat
// whose customer ordered them, and otherwise go round again (an unrecognised pot once more, then
// it is thrown away). Delivery, three-course customers, pay and tips.
#pragma once

#include "game/level/Coins.h"
#include "game/level/Hint.h"
#include "game/level/LevelContext.h"

namespace level {

class Belt {
public:
    Belt(LevelContext& ctx, Coins& coins, Hint& hint) : ctx_(ctx), coins_(coins), hint_(hint) {}

    // Belt speed in points per second for facility 2 at level ch and quality pz.
    static float speedFor(int ch, int pz);
    // Moves the belt, lets a pot enter and delivers (one frame); false when a seat's customer
    // could not be found, which ends the frame.
    bool advance(float dt);
    // The figure movements and delayed payments that have ended.
    void runTimers();
    // A served customer no longer waits for a reserved pot.
    void clearReservation(int seat);

private:
    void enter();
    void wrap(std::size_t index);
    bool deliver(std::size_t index, int seat);
    void leaveAfterMeal(int seat);
    void dropReservations();

    LevelContext& ctx_;
    Coins& coins_;
    Hint& hint_;
};

}  // namespace level
