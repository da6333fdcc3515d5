/*
 * Decides when customers come, where they sit, what they order and when they give up, all on the
 * level state shared through ctx_. prepare() must run first, because it fills the pool and settles
 * whether anyone can come. arrivals() times each customer and randNPC() seats one, taking
 * overrides that scriptedSeat() leaves in the state and clearing them once used. waiting() ages
 * the seated customers and sends away those out of patience. A rush passes between two methods:
 * arrivals() schedules its banner and runTimers() starts it.
 */
#include "game/level/Customers.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/services/Random.h"
#include "game/shell/CustomerDraw.h"

namespace level {
namespace {

// The random choices here share this one sequence, so adding, dropping or reordering a draw
// changes what later choices receive.
long draw() { return engine::Random::next(); }

// An id without a row still gives a customer with that id, its other fields left at their
// defaults.
Customer fromRow(const std::vector<CustomerRow>& rows, int id) {
    Customer c;
    c.id = id;
    for (const auto& row : rows) {
        if (row.id != id) continue;
        c.image = row.image;
        c.leixing = row.leixing;
        break;
    }
    return c;
}

}  // namespace

// The recipes must be loaded before this call. With no pool or no dishes randNPC() returns at
// once, so the level runs without customers.
void Customers::prepare() {
    const auto& rows = ctx_.setup.customers;
    ctx_.pool = customerdraw::weighedPool<Customer>(ctx_.setup.level.npcList, [&rows](int id) { return fromRow(rows, id); });
    ctx_.special = fromRow(ctx_.setup.customers, 11);
    ctx_.customersPossible = !ctx_.pool.empty() && !ctx_.recipes.dishes().empty();
    if (!ctx_.customersPossible)
        engine::Log::warn("level ", ctx_.setup.level.guanka_id,
                          ": no customer types or no dishes, nobody will come");
}

void Customers::waiting(float dt) {
    auto& st = ctx_.st;
    for (int s = 0; s < kSeats; ++s) {
        Seat& seat = st.seats[s];
        // In state 3 the waiting clock stands still and the customer cannot leave from here.
        if (!seat.taken || seat.state == 3) continue;
        if (s != st.drinkSeat) seat.waited += dt;
        // Guards the division. A patience of 0 then meets the last check of the loop, and the
        // customer leaves as soon as waited is 0 or more.
        if (seat.patience != 0.0f) {
            const float p = (seat.patience - seat.waited) * 100.0f / seat.patience;
            const Customer* c = st.customerAt(s);
            if (seat.state == 4 && c && !c->image.empty()) {
                seat.state = 5;
                seat.playUntil(Figure::Watch, c->course, FigureWait::WatchLoop, 0.0);
                seat.waitDue = ctx_.at(ctx_.figureTime(seat, ctx_.timeline().watchLoop));
            }
            refreshGuKe(int(p), s, c);
        }
        if (seat.patience <= seat.waited) leaveUnhappy(s);
    }
}

void Customers::refreshGuKe(int p, int s, const Customer* c) {
    if (!c) return;
    Seat& seat = ctx_.st.seats[s];
    const bool watching = seat.state >= 4 && seat.state <= 9;
    if (p > 30) {
        if (seat.state == 1 || watching) return;
        seat.state = 1;
        seat.play(Figure::Content, c->course);
    } else {
        if (seat.state == 2 || watching) return;
        seat.state = 2;
        seat.play(Figure::Impatient, c->course);
    }
}

void Customers::leaveUnhappy(int s) {
    auto& st = ctx_.st;
    Seat& seat = st.seats[s];
    // Remembered so that randNPC() does not start its next seat search here.
    st.lastVacatedSeat = s;
    seat.orderShown = false;
    seat.play(Figure::Leave, seat.figureCourse);
    st.removeCustomerAt(s);
    st.unhappy += 1;
    seat.vacate();
    ctx_.host.refreshData();
    hint_.handOver(s);
}

void Customers::arrivals(float dt) {
    auto& st = ctx_.st;
    // With every seat taken the timer is held at zero, so a freed seat waits a full interval. A
    // rush is not scheduled during that time either.
    if (st.seatsTaken() == kSeats) {
        st.spawnTimer = 0.0f;
        return;
    }
    if (st.closing) return;
    st.spawnTimer += dt;
    const LevelData& row = ctx_.setup.level;
    if (row.hasYiboguai && ctx_.secondsLeft() <= 40 && st.rushState == 0) {
        st.rushState = -1;
        st.rushBannerDue = ctx_.at(ctx_.timeline().rushBanner);
    }
    if (st.spawnTimer < st.spawnInterval) return;
    st.spawnInterval = nextInterval();
    // Each arrival in a rush shortens the next interval: 6 s with yiboguai1 3 becomes 2 s. With
    // yiboguai2 5 the state climbs from 1 to 5 over four arrivals and then drops to -1; the state
    // never returns to 0 here, so no second rush is scheduled.
    if (st.rushState >= 1) {
        st.spawnInterval = float(double(st.spawnInterval) / std::max(row.yiboguai1, 1));
        st.rushState += 1;
        if (st.rushState >= row.yiboguai2) st.rushState = -1;
    }
    st.spawnTimer = 0.0f;
    randNPC();
    if (ctx_.currentLevel() == 1 && st.customerCount == 2 && ctx_.player().normalGuide1 == 0) {
        st.customerCount = 3;
        hint_.show(false);
        ctx_.tutorial.setTutorialFlag(false);
    }
}

void Customers::runTimers() {
    auto& st = ctx_.st;
    // State -1 means both a banner still showing and a rush that is over; only a positive
    // rushBannerDue tells them apart, which is why it is cleared before the rush starts.
    if (st.rushState != -1 || st.rushBannerDue <= 0.0 || st.now < st.rushBannerDue) return;
    st.rushBannerDue = 0.0;
    st.rushState = 1;
    st.spawnInterval =
        float(double(st.spawnInterval) / std::max(ctx_.setup.level.yiboguai1, 1));
}

// Runs after customerCount has been raised, so 1 is the customer being seated now. Without a
// script s comes back unchanged. The guide starts only on the player's frontier level, while the
// forced dishes and seats of a first customer also apply on a replay.
int Customers::scriptedSeat(int s, bool& fill) {
    auto& st = ctx_.st;
    const int level = ctx_.currentLevel();
    if (st.customerCount == 1) {
        switch (level) {
        case 1: st.forcedDish = 101; st.scriptSeat = 0; s = 0; break;
        case 2: st.forcedDish = 109; st.forcedCustomerType = 3; st.scriptSeat = 0; s = 0; break;
        case 3: st.forcedDish = 111; st.forcedCustomerType = 10; st.scriptSeat = 0; s = 0; break;
        case 5: st.specialChance = 100; st.scriptSeat = 2; s = 2; break;
        case 7: st.instantCoins = 1; fill = true; break;
        default: break;
        }
        if (level == ctx_.player().frontierLevel) ctx_.tutorial.beginGuide(level);
    }
    if (st.customerCount == 2 && level == 1 && ctx_.tutorial.guideRunning()) {
        st.forcedDish = 102;
        st.scriptSeat = 1;
        ctx_.tutorial.clearGuideRunning();
        s = 1;
    }
    return s;
}

void Customers::randNPC() {
    auto& st = ctx_.st;
    if (!ctx_.customersPossible) return;
    const int free = kSeats - st.seatsTaken();
    if (free <= 0) return;
    st.customerCount += 1;
    // n is a starting point, not the n-th free seat: with two seats free it is 0 or 1, and
    // getWeiZhi() walks on from a taken one. The last vacated seat is avoided as a start but can
    // still be reached when the seats before it are taken.
    int n = int(draw() % free);
    if (n == st.lastVacatedSeat) {
        n += 1;
        if (n == kSeats) n = 0;
    }
    bool fill = false;
    int s = scriptedSeat(getWeiZhi(st, n), fill);
    if (st.seats[s].taken) s = getWeiZhi(st, s);  // a script's seat is never taken twice
    if (s < 0) return;

    Customer c = pick(st.lastCustomerType, st.forcedCustomerType);
    if (st.specialChance == 100) st.specialChance = ctx_.setup.level.daweiwang;
    st.forcedCustomerType = 0;
    c.caipuID = randDianCai(st.forcedDish);
    st.forcedDish = 0;
    c.zuowei = s;
    c.jiage = ctx_.recipes.dishPrice(c.caipuID);
    // The customer joins st.customers only below, so the draws for later courses do not see its
    // own first dish and courses may repeat.
    if (c.threeCourse()) {
        c.course = 0;
        c.caipuID2 = randDianCai(0);
        c.jiage2 = ctx_.recipes.dishPrice(c.caipuID2);
        c.caipuID3 = randDianCai(0);
        c.jiage3 = ctx_.recipes.dishPrice(c.caipuID3);
    }
    st.customers.push_back(c);

    Seat& seat = st.seats[s];
    seat.orderedDish = c.caipuID;
    seat.orderShown = true;
    seat.customerId = c.id;
    seat.image = c.image;
    seat.threeCourse = c.threeCourse();
    seat.play(Figure::Arrive, 0);
    // Already the content state, so refreshGuKe() does not start Content over the arrival.
    seat.state = 1;
    seat.taken = true;
    const int r = 2 + int(draw() % 4);
    seat.patience = patienceFor(s, c.id, r);

    if (st.customerCount == 1 && ctx_.tutorial.guideLevel() == 3) {
        // Leaves 30% of the patience, just enough for refreshGuKe() to show the customer as
        // impatient.
        seat.waited = 0.7f * seat.patience;
        ctx_.tutorial.nextGuide();
    }
    if (st.customerCount == 1 && !ctx_.tutorial.tutorialFlag()) hint_.show(true);
    // The nested calls have a customerCount above 1, so their own fill stays false and the
    // recursion is one deep. The break ends the loop if a call seats nobody.
    while (fill && st.seatsTaken() < kSeats) {
        const int before = st.seatsTaken();
        randNPC();
        if (st.seatsTaken() == before) break;
    }
}

// In seconds. At level 5 with r 3 and no bonuses it is 36 - 2 + 3 = 37; ch(s + 9) of 2 makes that
// 46.25. The flat bonuses come after the multiplication, and ids from 12 up keep 70% of the total.
// The level term stops at 1 from level 88.
float Customers::patienceFor(int s, int id, int r) const {
    const LevelPlayer& p = ctx_.player();
    const float level = float(ctx_.currentLevel());
    float patience = (std::max(36.0f - 0.4f * level, 1.0f) + float(r)) *
                         (1.0f + 0.125f * float(p.ch(s + 9))) +
                     float(p.pz(s + 9)) + float(p.zs(2)) + float(p.zs(3));
    if (id >= 12) patience *= 0.7f;
    return patience;
}

int Customers::randDianCai(int d) {
    if (d != 0) return d;
    const auto& seated = ctx_.st.customers;
    const long n = long(seated.size());
    // Each seated customer adds 15% to the chance of copying a seated order: 30% with two. With
    // none the test always holds, so the modulo by n is never reached with 0.
    if (draw() % 100 >= 15 * n) return randCaiPuId();
    return seated[draw() % n].caipuID;
}

int Customers::randCaiPuId() {
    auto& st = ctx_.st;
    const auto& dishes = ctx_.recipes.dishes();
    if (dishes.empty()) return 0;
    for (;;) {
        const int id = dishes[draw() % long(dishes.size())].id;
        const bool ordered = std::any_of(st.customers.begin(), st.customers.end(),
                                         [id](const Customer& c) { return c.caipuID == id; });
        if (!ordered) return id;
        // dishRetries lives in the level state and is not reset by a successful draw, so clashes
        // add up across calls. The tenth one accepts a dish already ordered, which ends the loop
        // even when every dish is on order.
        if (++st.dishRetries == 10) {
            st.dishRetries = 0;
            return id;
        }
    }
}

Customer Customers::pick(int excluded, int forced) {
    const Customer* c = customerdraw::pickCustomer(ctx_.pool, ctx_.special, ctx_.st.specialChance, excluded, forced, draw);
    return c ? *c : ctx_.special;
}

float Customers::nextInterval() { return customerdraw::arrivalInterval(ctx_.setup.level.gukesuduList, draw); }

// Tries each seat once from start, wrapping past the last to seat 0, and gives -1 when all are
// taken.
int Customers::getWeiZhi(const LevelState& st, int start) {
    for (int i = 0; i < kSeats; ++i) {
        const int s = (start + i) % kSeats;
        if (!st.seats[s].taken) return s;
    }
    return -1;
}

}  // namespace level
