/*
 * Times the player's idleness and walks a hint through the recipe of one seated customer. show
 * picks the customer and lists the steps, follow advances on the right tap, and handOver or hide
 * ends or moves the hint. hintStep is shared by all of them: 0 means no hint, otherwise it is the
 * step's number counted from 1.
 */
#include "game/level/Hint.h"

namespace level {

void Hint::trigger(float dt) {
    auto& st = ctx_.st;
    // Counts in ten-thousandths of a second: a frame of 0.02 seconds adds 200, and 100000 is ten
    // seconds.
    st.hintTimer = int(float(st.hintTimer) + dt * 10000.0f);
    if (st.hintTimer > 100000 && st.hintStep == 0 && st.board.empty() && ctx_.secondsLeft() > 9 &&
        !ctx_.tutorial.tutorialFlag())
        show(false);
}

void Hint::show(bool force) {
    auto& st = ctx_.st;
    st.hintTimer = 0;
    st.hintStep += 1;
    int best = 0;
    int seat = -1;
    for (int s = 0; s < kSeats; ++s) {
        const Seat& x = st.seats[s];
        if (!x.taken) continue;
        const int left = int(x.patience - x.waited);
        // Starts from 0, so a customer with less than one whole second left is not picked, even
        // with force.
        if (left > best) {
            best = left;
            seat = s;
        }
    }
    if (best <= 9 && !force) return;
    if (seat < 0) return;
    const Recipe* recipe = ctx_.recipes.dish(st.seats[seat].orderedDish);
    if (!recipe) return;
    st.hintSeat = seat;
    st.hintDish = recipe->id;
    // The guodi comes first, then the peiliao in list order; follow expects the taps in this
    // order.
    st.hintSteps.assign(1, recipe->guodi);
    st.hintSteps.insert(st.hintSteps.end(), recipe->peiliaoList.begin(), recipe->peiliaoList.end());
    st.hintShown = true;
}

void Hint::follow(int ingredient) {
    auto& st = ctx_.st;
    const int k = st.hintStep;
    // After the last right tap of three, hintStep is 4 and beyond the list, so a further tap hides
    // the hint.
    if (k < 1 || k > int(st.hintSteps.size()) || st.hintSteps[k - 1] != ingredient) {
        hide();
        return;
    }
    st.hintStep = k + 1;
}

void Hint::hide() {
    auto& st = ctx_.st;
    st.hintStep = 0;
    st.hintTimer = 0;
    st.hintShown = false;
    st.hintSteps.clear();
}

void Hint::handOver(int seat) {
    auto& st = ctx_.st;
    if (seat != st.hintSeat) return;
    for (int t = 0; t < kSeats; ++t) {
        if (t == seat || !st.seats[t].taken || !st.customerAt(t)) continue;
        if (st.seats[t].orderedDish == st.hintDish) {
            // The dish is the same, so the steps and the progress made stay valid and only the
            // seat changes.
            st.hintSeat = t;
            return;
        }
    }
    hide();
    st.hintSeat = -1;
}

}  // namespace level
