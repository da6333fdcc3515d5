/*
 * Moves each coin through its phases by due times: a pay coin goes from OnTable, through Tapped if
 * touched, to Flying and Landing, while a tip coin starts at Waiting. pay() removes the customer
 * and counts him as served at once, but the seat stays taken and the money uncounted until land().
 */
#include "game/level/Coins.h"

#include <algorithm>

namespace level {

void Coins::pay(int s) {
    auto& st = ctx_.st;
    Seat& seat = st.seats[s];
    seat.orderShown = false;
    st.removeCustomerAt(s);
    st.served += 1;
    Coin coin;
    coin.id = ++st.nextCoinId;
    coin.seat = s;
    coin.amount = seat.coinAmount;
    coin.purchase = seat.coinPurchase;
    // This coin skips the table and needs no autoDue, since Flying is timed by due alone.
    if (st.closing || st.rushState > 0 || st.instantCoins != 0) send(coin);
    else coin.autoDue = ctx_.at(ctx_.timeline().coinAutoCollect);
    st.coinNodes.push_back(coin);
    if (seat.figure != Figure::Leave) seat.play(Figure::Leave, seat.figureCourse);
}

void Coins::tipCoin(int s) {
    auto& st = ctx_.st;
    Coin coin;
    coin.id = ++st.nextCoinId;
    coin.seat = s;
    coin.tip = true;
    coin.amount = st.seats[s].tip;
    coin.phase = CoinPhase::Waiting;
    coin.due = ctx_.at(ctx_.timeline().tipCoinDelay);
    st.coinNodes.push_back(coin);
}

void Coins::tap(int coinId) {
    for (auto& coin : ctx_.st.coinNodes) {
        if (coin.id != coinId || !coin.touchable()) continue;
        ctx_.host.playEffect("shijinbi1");
        // A second tap on a coin already Tapped plays the sound but does not restart its pulse.
        if (coin.phase == CoinPhase::OnTable) {
            coin.phase = CoinPhase::Tapped;
            coin.due = ctx_.at(ctx_.timeline().coinTapPulse);
        }
        return;
    }
}

void Coins::send(Coin& coin) {
    coin.phase = CoinPhase::Flying;
    coin.due = ctx_.at(ctx_.timeline().coinFlight);
}

void Coins::runTimers() {
    auto& st = ctx_.st;
    const LevelTimeline& t = ctx_.timeline();
    for (std::size_t i = 0; i < st.coinNodes.size();) {
        Coin& coin = st.coinNodes[i];
        switch (coin.phase) {
        case CoinPhase::OnTable:
            if (st.now >= coin.autoDue) send(coin);
            break;
        case CoinPhase::Tapped:
            // autoDue still counts here, so a late tap cannot put off the automatic collection.
            if (st.now >= coin.due || st.now >= coin.autoDue) send(coin);
            break;
        case CoinPhase::Waiting:
            if (st.now >= coin.due) send(coin);
            break;
        case CoinPhase::Flying:
            if (st.now >= coin.due) {
                ctx_.host.playEffect("jinbi");
                coin.phase = CoinPhase::Landing;
                coin.due = ctx_.at(coin.tip ? t.tipCoinLand : t.coinLand);
            }
            break;
        case CoinPhase::Landing:
            if (st.now >= coin.due) {
                // Copied because the erase ends the reference. The continue then leaves i alone,
                // as the next coin has moved into this place.
                const Coin landed = coin;
                st.coinNodes.erase(st.coinNodes.begin() + std::ptrdiff_t(i));
                land(landed);
                continue;
            }
            break;
        }
        ++i;
    }
}

void Coins::land(const Coin& coin) {
    auto& st = ctx_.st;
    // A tip coin must not free the seat: the pay coin does that, and a new customer may already
    // sit there when the tip lands.
    if (!coin.tip) st.seats[coin.seat].vacate();
    st.coins += coin.amount;
    ctx_.host.refreshData();
    st.counterPulses += 1;
}

int Coins::pendingTips() const {
    return int(std::count_if(ctx_.st.coinNodes.begin(), ctx_.st.coinNodes.end(),
                             [](const Coin& c) { return c.tip; }));
}

}  // namespace level
