// The hint hand: after ten seconds without a button event it points at the ingredients of the
// order with the most patience left, follows the player's taps in recipe order, and passes on
// or goes when the hinted customer leaves.
#pragma once

#include "game/level/LevelContext.h"

namespace level {

class Hint {
public:
    explicit Hint(LevelContext& ctx) : ctx_(ctx) {}

    // Counts time without a touch and shows the hint when it is due (one frame).
    void trigger(float dt);
    // Shows the hint for the customer with the most patience left; force shows it even when
    // nobody has more than nine seconds left.
    void show(bool force);
    // An ingredient was tapped while the hint is up: move on, or hide when it was not the one.
    void follow(int ingredient);
    // Hides the hint.
    void hide();
    // The customer at seat left or was served: point at another customer with the same order,
    // or hide.
    void handOver(int seat);

private:
    LevelContext& ctx_;
};

}  // namespace level
