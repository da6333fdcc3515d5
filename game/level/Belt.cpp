/*
 * Runs the pots' round trip and the seats' meal timing. advance() scrolls the belt, lets the front
 * of the entry queue on through enter(), then checks the belt against the taken seats, handing
 * matches to deliver() and pots past the left edge to wrap(). deliver() sets a due time that
 * runTimers() later picks up to finish the meal and start the payment. Seat state links this with
 * Customers: enter() sets 4, Customers::waiting() turns it into 5, and runTimers() counts it on to
 * 10.
 */
#include "game/level/Belt.h"

namespace level {

// d is the time in seconds for 1024 points. With ch 5 and pz 2 it is 13 - 2.15 - 1.8 = 9.05, about
// 113 points per second; zero or less counts as one second.
float Belt::speedFor(int ch, int pz) {
    float d = 13.0f - 0.43f * float(ch) - 0.9f * float(pz);
    if (d <= 0.0f) d = 1.0f;
    return 1024.0f / d;
}

bool Belt::advance(float dt) {
    auto& st = ctx_.st;
    const float d = dt * st.beltSpeed;
    const float panelHome = ctx_.setup.geometry.beltPanelAX;
    st.beltPanelA -= d;
    st.beltPanelB -= d;
    // With home at 0, A at -1022 and B at -22, A jumps to 978, right behind B.
    if (st.beltPanelA <= panelHome - 1022.0f) st.beltPanelA = st.beltPanelB + 1000.0f;
    if (st.beltPanelB <= panelHome - 1022.0f) st.beltPanelB = st.beltPanelA + 1000.0f;

    st.beltEntryDistance += d;
    if (double(st.beltEntryDistance) >= double(ctx_.setup.geometry.screenWidth) / 13.0) {
        // Resets even when the queue is empty, so a pot queued later waits for the rest of the
        // running interval.
        st.beltEntryDistance = 0.0f;
        if (!st.entering.empty()) enter();
    }
    for (auto& pot : st.belt) pot.x -= d;

    const auto& deliveryX = ctx_.setup.geometry.deliveryX;
    const float edge = -ctx_.spacing();
    for (int s = 0; s < kSeats; ++s) {
        const Seat& seat = st.seats[s];
        if (!seat.taken) continue;
        for (std::size_t i = 0; i < st.belt.size(); ++i) {
            const Pot& pot = st.belt[i];
            if (deliveryX[s] - 20.0f < pot.x && pot.x < deliveryX[s] + 20.0f && pot.dish != 0 &&
                pot.dish == seat.orderedDish) {
                if (seat.state == 3) continue;
                if (!deliver(i, s)) return false;
                // deliver() has erased pot i, so the index no longer holds; the next seat scans
                // the belt afresh.
                break;
            }
            if (pot.x < edge) {
                wrap(i);
                break;
            }
        }
    }
    return true;
}

void Belt::enter() {
    auto& st = ctx_.st;
    const Pot pot = st.entering.front();
    if (pot.dish != 0) {
        for (int s : kBeltOrder) {
            Seat& seat = st.seats[s];
            if (!seat.taken || seat.orderedDish != pot.dish || seat.state >= 3) continue;
            seat.state = 4;
            seat.reservedDish = pot.dish;
            st.reservations += 1;
            // The count runs on across pots: from 0 one pot can reserve two seats, from 1 or more
            // just one.
            if (st.reservations > 1) break;
        }
    }
    st.entering.erase(st.entering.begin());
    st.belt.push_back(pot);
}

void Belt::wrap(std::size_t index) {
    auto& st = ctx_.st;
    Pot pot = st.belt[index];
    st.belt.erase(st.belt.begin() + std::ptrdiff_t(index));
    pot.x = ctx_.entryX();
    // Tested before the flag is set below, so a pot marked on this pass still gets its extra
    // round. A requeued pot passes through enter() again and can make new reservations.
    if (pot.lastLap) return;
    if (pot.dish == 0) pot.lastLap = true;
    st.entering.push_back(pot);
}

bool Belt::deliver(std::size_t index, int s) {
    auto& st = ctx_.st;
    Seat& seat = st.seats[s];
    seat.state = 3;
    // Has to come before the loop below, which includes s itself: with the reservation still set,
    // the served customer would be shown as disappointed.
    clearReservation(s);
    Customer* c = st.customerAt(s);
    if (!c) return false;
    const Pot pot = st.belt[index];
    const LevelPlayer& p = ctx_.player();
    // Retail 50, zs(5) 2, pz(3) 0 and 29 seconds of patience left give 53 + 14.5 = 67.5, cut to
    // 67.
    const int amount = int(double(pot.price.retail) * (1.0 + 0.03 * p.zs(5) - 0.01 * p.pz(3)) +
                           0.5 * (seat.patience - seat.waited));
    const float eat = ctx_.timeline().eat;
    // Courses 0 and 1 add to fukuan, order the next dish and go back to state 1 with fresh
    // patience. The last course pays the sum in one coin: 60, 50 and 40 make 150.
    if (c->threeCourse() && c->course < 2) {
        seat.play(Figure::Eat, c->course);
        c->fukuan += amount;
        seat.orderedDish = c->course == 0 ? c->caipuID2 : c->caipuID3;
        c->course += 1;
        seat.waited = 0.0f;
        seat.state = 1;
    } else {
        seat.playUntil(Figure::Eat, c->course, FigureWait::Eating, 0.0);
        seat.waitDue = ctx_.at(ctx_.figureTime(seat, eat));
        seat.coinPurchase = pot.price.purchase;
        if (c->threeCourse()) {
            c->fukuan += amount;
            c->course = 3;
            seat.coinAmount = c->fukuan;
        } else {
            seat.coinAmount = amount;
            hint_.handOver(s);
        }
    }

    bool after = false;
    for (int t : kBeltOrder) {
        after = after || t == s;
        Seat& other = st.seats[t];
        if (!after || !other.taken || other.reservedDish != pot.dish) continue;
        const Customer* oc = st.customerAt(t);
        other.playUntil(Figure::Disappointed, oc ? oc->course : 0, FigureWait::Disappointed, 0.0);
        other.waitDue = ctx_.at(ctx_.figureTime(other, ctx_.timeline().disappointed));
    }
    st.belt.erase(st.belt.begin() + std::ptrdiff_t(index));
    return true;
}

void Belt::clearReservation(int s) {
    Seat& seat = ctx_.st.seats[s];
    if (seat.reservedDish == 0) return;
    seat.reservedDish = 0;
    ctx_.st.reservations = 0;
}

// Waiting stops in state 3, so this measures the patience left at delivery. With zs(2) at 0,
// patience 40 and 8 waited leave 80 percent, above 70, so a tip follows; 20 waited leave 50 and
// the customer just pays.
void Belt::leaveAfterMeal(int s) {
    Seat& seat = ctx_.st.seats[s];
    const LevelPlayer& p = ctx_.player();
    const int left = seat.patience != 0.0f
                         ? int((seat.patience - seat.waited) * 100.0f / seat.patience)
                         : 0;
    if (left > 70 - 4 * p.zs(2)) {
        seat.tip = 30 + 5 * p.zs(3) + 5 * p.zs(1);
        seat.play(Figure::Happy, seat.figureCourse);
        seat.pay = PendingPay::AfterTip;
        seat.payDue = ctx_.at(ctx_.timeline().tipPay);
    } else {
        coins_.pay(s);
    }
}

void Belt::dropReservations() {
    auto& st = ctx_.st;
    for (int s = 0; s < kSeats; ++s) {
        Seat& seat = st.seats[s];
        if (seat.reservedDish == 0 || !seat.taken || !st.customerAt(s)) continue;
        if (seat.state < 4 || seat.state > 10) continue;
        seat.reservedDish = 0;
        // State 0 matches neither mood, so Customers::refreshGuKe() picks and plays a figure anew.
        seat.state = 0;
    }
    st.reservations = 0;
}

void Belt::runTimers() {
    auto& st = ctx_.st;
    for (int s = 0; s < kSeats; ++s) {
        Seat& seat = st.seats[s];
        if (seat.wait != FigureWait::None && st.now >= seat.waitDue) {
            const FigureWait ended = seat.wait;
            // Cleared before the handlers run, because they may set a new wait on this seat.
            seat.wait = FigureWait::None;
            if (ended == FigureWait::WatchLoop && seat.state >= 5 && seat.state <= 9) {
                seat.state += 1;
                // States 5 to 9 count five watch loops; at 10 no loop is started and the mood
                // figures take over again.
                if (seat.state < 10) {
                    seat.wait = FigureWait::WatchLoop;
                    seat.waitDue = ctx_.at(ctx_.figureTime(seat, ctx_.timeline().watchLoop));
                }
            } else if (ended == FigureWait::Eating) {
                leaveAfterMeal(s);
            } else if (ended == FigureWait::Disappointed) {
                dropReservations();
            }
        }
        if (seat.pay != PendingPay::None && st.now >= seat.payDue) {
            const PendingPay pending = seat.pay;
            seat.pay = PendingPay::None;
            coins_.pay(s);
            if (pending == PendingPay::AfterTip) coins_.tipCoin(s);
        }
    }
}

}  // namespace level
