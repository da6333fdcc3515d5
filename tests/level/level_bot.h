// A player for whole simulated levels (tests and benchmarks): it cooks the order of the waiting
// customer with the least patience left whose dish is not already on its way, taps coins, and
// keeps the level from pausing for want of a touch.
#pragma once

#include <algorithm>

#include "game/level/LevelSim.h"

namespace level {

class LevelBot {
public:
    explicit LevelBot(LevelSim& sim) : sim_(sim) {}

    // Acts once, before a frame.
    void act() {
        const LevelState& st = sim_.state();
        if (st.noTouchTimer > 30.0f) sim_.buttonEvent(101, TouchEvent::Began);
        for (const Coin& coin : st.coinNodes)
            if (coin.phase == CoinPhase::OnTable) {
                sim_.coinEvent(coin.id, TouchEvent::Ended);
                break;
            }
        if (st.cooking || !st.makeTouchable || !st.board.empty()) return;
        const Recipe* r = sim_.recipes().dish(nextOrder());
        if (!r) return;
        sim_.buttonEvent(r->guodi, TouchEvent::Ended);
        for (int side : r->peiliaoList) sim_.buttonEvent(side, TouchEvent::Ended);
        sim_.buttonEvent(301, TouchEvent::Ended);
    }

    // Plays until the level ends or the seconds run out; true when it ended.
    bool play(float seconds, float dt = 1.0f / 60.0f) {
        const int frames = int(seconds / dt);
        for (int i = 0; i < frames; ++i) {
            if (ended()) return true;
            act();
            sim_.advance(dt);
        }
        return ended();
    }

    bool ended() const {
        const EndPhase e = sim_.state().end;
        return e == EndPhase::TimeUp || e == EndPhase::Won || e == EndPhase::Failed;
    }

private:
    bool onItsWay(int dish) const {
        const LevelState& st = sim_.state();
        const auto is = [dish](const Pot& p) { return p.dish == dish; };
        return std::any_of(st.belt.begin(), st.belt.end(), is) ||
               std::any_of(st.entering.begin(), st.entering.end(), is);
    }

    int nextOrder() const {
        const LevelState& st = sim_.state();
        int dish = 0;
        float least = 1e9f;
        for (const Seat& seat : st.seats) {
            if (!seat.taken || seat.state == 3 || !seat.orderShown || onItsWay(seat.orderedDish))
                continue;
            const float left = seat.patience - seat.waited;
            if (left < least) {
                least = left;
                dish = seat.orderedDish;
            }
        }
        return dish;
    }

    LevelSim& sim_;
};

}  // namespace level
