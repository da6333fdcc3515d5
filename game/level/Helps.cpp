/*
 * Changes the level state on item taps, cup taps and frame ticks, and leaves the drawing to
 * others. A cup tap in drink only picks a seat, hides the cup and sets a landing time; runTimers
 * later calms the customer and starts the regeneration that cupsBack works through. An item takes
 * effect at the tap, and runTimers just ends its note. Both serveAll and drink pass over seats in
 * state 3, so a customer who is already paying is neither served nor calmed again.
 */
#include "game/level/Helps.h"

#include <algorithm>

namespace level {

void Helps::lockTick(float dt) {
    auto& st = ctx_.st;
    if (!st.drinkLock) return;
    st.drinkLockTimer += dt;
    if (st.drinkLockTimer > 1.2f) {
        st.drinkLock = false;
        st.drinkLockTimer = 0.0f;
    }
}

// With ch(6) = 5 and pz(6) = 2 a cup takes 30 - 5 - 2 = 23 seconds. Each wait brings back the
// first hidden cup, and regeneration switches itself off when no cup is hidden.
void Helps::cupsBack(float dt) {
    auto& st = ctx_.st;
    if (!st.cupsRegen) return;
    st.cupTimer += dt;
    const LevelPlayer& p = ctx_.player();
    if (st.cupTimer < float(30 - p.ch(6) - p.pz(6))) return;
    const auto hidden = std::find(st.cupShown.begin(), st.cupShown.end(), false);
    if (hidden != st.cupShown.end()) *hidden = true;
    st.cupTimer = 0.0f;
    st.cupsRegen = std::find(st.cupShown.begin(), st.cupShown.end(), false) != st.cupShown.end();
}

void Helps::cupPulse() {
    auto& st = ctx_.st;
    if (ctx_.player().drinksUsed >= 4) return;
    st.lowPatience = 0;
    // A seat with patience 40 that has waited 29 has 11 * 100 / 40 = 27.5 % left and counts. Zero
    // patience is skipped because it is the divisor.
    for (const Seat& seat : st.seats)
        if (seat.taken && seat.patience != 0.0f &&
            (seat.patience - seat.waited) * 100.0f / seat.patience < 30.0f)
            st.lowPatience += 1;
    st.cupsPulsing = st.lowPatience > 0;
}

void Helps::item(int n) {
    auto& st = ctx_.st;
    LevelPlayer& p = ctx_.player();
    if (n < 1 || n > 4) return;
    if (p.items[n] < 1) {
        if (n == 3) return;
        // The level pauses only when the host returns true; otherwise play goes on and the tap has
        // no effect.
        if (ctx_.host.openItemShop(n == 1 ? 2 : n == 2 ? 3 : 4)) st.paused = true;
        return;
    }
    st.itemNoteDue = ctx_.at(ctx_.timeline().itemNote);
    int text = 1;
    bool acts = true;
    switch (n) {
    case 1:
        acts = st.seatsTaken() > 0;
        if (acts) serveAll();
        else text = 3;
        break;
    case 2:
        acts = st.cupsRegen;
        if (acts) {
            st.cupsRegen = false;
            st.cupTimer = 0.0f;
            st.cupShown = {true, true, true};
        } else {
            text = 3;
        }
        break;
    case 3:
        // The elapsed time must be above 20 so that it stays positive: 50 becomes 30.
        acts = !st.closing && st.elapsed > 20.0f;
        if (acts) st.elapsed -= 20.0f;
        else text = st.closing ? 2 : 3;
        break;
    default:
        for (int i = 1; i <= 12; ++i) ctx_.changeStock(i, 5);
        break;
    }
    st.itemNote = n;
    st.itemNoteText = text;
    ctx_.host.analytics("daojushiyongcishu", "daojugoumaicishu", n);
    // A refused item still shows its note and is reported to analytics, but none is used up.
    if (!acts) return;
    p.items[n] = std::max(p.items[n] - 1, 0);
    ctx_.host.useItem(n);
}

// Every waiting customer pays at once, without a tip. A three-course customer pays the course it
// is on plus what it paid for the earlier ones.
void Helps::serveAll() {
    auto& st = ctx_.st;
    const LevelPlayer& p = ctx_.player();
    for (int s = 0; s < kSeats; ++s) {
        Seat& seat = st.seats[s];
        if (!seat.taken || seat.state == 3) continue;
        const Customer* c = st.customerAt(s);
        if (!c) continue;
        const Price price = !c->threeCourse() || c->course == 0 ? c->jiage
                            : c->course == 1                    ? c->jiage2
                                                                : c->jiage3;
        seat.state = 3;
        belt_.clearReservation(s);
        const float part = float(price.retail) * (1.0f + 0.03f * float(p.zs(5)) - 0.01f * float(p.pz(3)));
        // With retail 100, zs(5) = 2, pz(3) = 1 and 21 of patience left, this is about 105 + 10.5,
        // cut to 115.
        int amount = int(double(part) + 0.5 * (seat.patience - seat.waited));
        if (c->threeCourse()) amount += c->fukuan;
        seat.coinAmount = amount;
        seat.coinPurchase = price.purchase;
        seat.orderShown = false;
        seat.play(Figure::Leave, seat.figureCourse);
        seat.pay = PendingPay::AfterItem;
        seat.payDue = ctx_.at(ctx_.timeline().leaveFade);
    }
}

void Helps::drink(int cup) {
    auto& st = ctx_.st;
    if (st.drinkLock || st.drinkSeat >= 0 || cup < 0 || cup > 2) return;
    // Locking before the seat check also keeps the bubble from being repeated during the lock.
    st.drinkLock = true;
    if (st.seatsTaken() == 0) {
        ctx_.host.bubble("meiyounpc");
        return;
    }
    ctx_.host.refreshData();
    int target = -1;
    // Only a customer with less than 100 left can be chosen, and on a tie the lower seat wins.
    // Without a target no cup is spent, though the lock stays on.
    float best = 100.0f;
    for (int s = 0; s < kSeats; ++s) {
        const Seat& seat = st.seats[s];
        if (!seat.taken || seat.state == 3 || !st.customerAt(s)) continue;
        const float left = seat.patience - seat.waited;
        if (left < best) {
            best = left;
            target = s;
        }
    }
    if (target < 0) return;
    st.drinkSeat = target;
    st.cupShown[cup] = false;
    st.drinkDue = ctx_.at(ctx_.timeline().drinkFlight);
    LevelPlayer& p = ctx_.player();
    // The fourth drink must still stop the pulse here, since cupPulse returns early once four are
    // used.
    if (p.drinksUsed < 4) st.cupsPulsing = false;
    p.drinksUsed += 1;
    ctx_.host.storeDrinksUsed(p.drinksUsed);
}

void Helps::runTimers() {
    auto& st = ctx_.st;
    if (st.itemNote != 0 && st.now >= st.itemNoteDue) st.itemNote = 0;
    if (st.drinkSeat < 0 || st.now < st.drinkDue) return;
    Seat& seat = st.seats[st.drinkSeat];
    // With ch(6) = 4 a drink takes off 22: a wait of 30 drops to 8, and one of 15 stops at 0.
    const double calmed = double(seat.waited) - (20.0 + 0.5 * ctx_.player().ch(6));
    seat.waited = float(std::max(calmed, 0.0));
    ctx_.host.analytics("shengjicishu", "tongjiyinliaoshiyongcishu", -1);
    if (ctx_.tutorial.tutorialFlag() && ctx_.tutorial.guideLevel() == 3) ctx_.tutorial.nextGuide();
    st.drinkSeat = -1;
    st.cupsRegen = true;
}

}  // namespace level
