// Coins: a served customer leaves a pay coin on the table that flies to the counter when tapped,
// after six seconds, or at once at closing time, in the rush and in level 7's opening; the seat
// is free when it has landed. A tipping customer's tip coin follows by itself.
#pragma once

#include "game/level/LevelContext.h"

namespace level {

class Coins {
public:
    explicit Coins(LevelContext& ctx) : ctx_(ctx) {}

    // The customer at seat pays with the seat's coin record and goes; the coin is placed.
    void pay(int seat);
    // The tip coin of the seat's last customer.
    void tipCoin(int seat);
    // A tap on a coin (touch ended on its touch image).
    void tap(int coinId);
    // Coins flying and landing.
    void runTimers();
    // Tip coins not yet landed.
    int pendingTips() const;

private:
    void send(Coin& coin);
    void land(const Coin& coin);

    LevelContext& ctx_;
};

}  // namespace level
