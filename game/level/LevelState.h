// The state of a level in play, as plain values: seats, seated customers, pots, coins, the
// chopping board, the clock, counters, drinks, items and the hint. The simulation owns it and
// the level screen mirrors it into its widgets.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace level {

inline constexpr int kSeats = 6;
// The seats in the order the belt passes them.
inline constexpr std::array<int, kSeats> kBeltOrder{5, 3, 1, 0, 2, 4};

// A retail and a purchase sum in coins, kept apart.
struct Price {
    int retail = 0;
    int purchase = 0;
};

// A seated customer (the customer type plus what the level gave it).
struct Customer {
    int id = 0;
    std::string image;
    int leixing = 0;
    int gailv = 0;
    int caipuID = 0;
    int zuowei = -1;
    Price jiage;
    int course = 0;
    int caipuID2 = 0;
    Price jiage2;
    int caipuID3 = 0;
    Price jiage3;
    int fukuan = 0;

    // Whether the customer orders three courses.
    bool threeCourse() const { return leixing == 2; }
};

// The movement the figure at a seat plays; the view builds its name (Customers::movementName).
enum class Figure { None, Arrive, Content, Impatient, Watch, Eat, Happy, Disappointed, Leave };

// The end of a figure movement that level play waits for.
enum class FigureWait { None, WatchLoop, Eating, Disappointed };

// A payment that follows after a delay (a tip's thank-you, item 1's fade).
enum class PendingPay { None, AfterTip, AfterItem };

struct Seat {
    bool taken = false;
    float waited = 0.0f;
    float patience = 0.0f;
    int state = 0;         // 0 free or reservation dropped, 1 content, 2 impatient, 3 eating,
                           // 4 pot sent, 5..9 watching it come, 10 watching ended
    int reservedDish = 0;
    int orderedDish = 0;   // the dish shown in the order bubble
    bool orderShown = false;
    int tip = 0;
    int coinAmount = 0;    // the last payment: amount and purchase sum
    int coinPurchase = 0;
    // The figure standing at the seat.
    int customerId = 0;
    std::string image;
    bool threeCourse = false;
    Figure figure = Figure::None;
    int figureCourse = 0;
    int figureSerial = 0;  // changes each time the figure starts a movement
    FigureWait wait = FigureWait::None;
    double waitDue = 0.0;
    PendingPay pay = PendingPay::None;
    double payDue = 0.0;

    // The figure starts a movement; the end of the last one is no longer awaited.
    void play(Figure f, int course) {
        figure = f;
        figureCourse = course;
        ++figureSerial;
        wait = FigureWait::None;
    }
    // The figure starts a movement whose end level play awaits at due.
    void playUntil(Figure f, int course, FigureWait w, double due) {
        play(f, course);
        wait = w;
        waitDue = due;
    }
    // The seat becomes free; a reservation for it goes with the customer.
    void vacate() {
        taken = false;
        state = 0;
        waited = 0.0f;
        patience = 0.0f;
        reservedDish = 0;
        wait = FigureWait::None;
        pay = PendingPay::None;
    }
};

// A pot picture: cooking, waiting to enter the belt, or on the belt.
struct Pot {
    int id = 0;
    int dish = 0;          // 0 for an unrecognised pot
    Price price;
    bool lastLap = false;  // an unrecognised pot on its last lap
    float x = 0.0f;
};

enum class CoinPhase { OnTable, Tapped, Waiting, Flying, Landing };

// A pay coin on a table or a tip coin, until it has landed on the counter.
struct Coin {
    int id = 0;
    int seat = 0;
    bool tip = false;
    int amount = 0;
    int purchase = 0;
    CoinPhase phase = CoinPhase::OnTable;
    double due = 0.0;      // end of the current phase (not for OnTable)
    double autoDue = 0.0;  // a coin on the table flies by itself then

    // Whether a tap can still send it.
    bool touchable() const { return !tip && (phase == CoinPhase::OnTable || phase == CoinPhase::Tapped); }
};

// Where the level stands after its end test.
enum class EndPhase { Running, TimeUp, WinWait, BonusCoins, SignWait, SignDrop, Won, LossSign, Failed };

struct LevelState {
    double now = 0.0;  // seconds since the level was prepared, paused or not (animation timers)
    bool paused = true;

    std::array<Seat, kSeats> seats;
    std::vector<Customer> customers;  // the seated customers

    // The clock.
    float elapsed = 0.0f;
    float timeLimit = 0.0f;
    bool closing = false;
    bool countdownShown = false;
    int secondsShown = 0;
    float clockPercent = 100.0f;
    float noTouchTimer = 0.0f;

    // Arrivals.
    float spawnTimer = 0.0f;
    float spawnInterval = 0.0f;
    int customerCount = 0;
    int lastVacatedSeat = -1;
    int lastCustomerType = 0;
    int forcedDish = 0;
    int forcedCustomerType = 0;
    int scriptSeat = 0;
    int dishRetries = 0;
    int specialChance = 0;
    int rushState = 0;
    double rushBannerDue = 0.0;

    // Counters.
    int coins = 0;
    int served = 0;
    int unhappy = 0;
    int instantCoins = 0;

    // The board, the pot and cooking.
    std::vector<int> board;
    std::vector<int> pot;
    std::vector<int> lastPot;
    int potQuality = 100;
    int currentDish = 0;
    bool cooking = false;
    int cookingMicros = 0;
    int cookingPercent = 100;  // the cooking bar
    bool makeTouchable = true;
    double makeTouchDue = -1.0;
    int badPotsL1 = 0;
    int goodPotsL1 = 0;

    // Pots and the belt.
    std::vector<Pot> cookingPot;  // at most one
    std::vector<Pot> entering;
    std::vector<Pot> belt;
    int nextPotId = 0;
    float beltSpeed = 0.0f;
    float beltEntryDistance = 0.0f;
    float beltPanelA = 0.0f;
    float beltPanelB = 0.0f;
    int reservations = 0;

    // Coins on tables and in flight.
    std::vector<Coin> coinNodes;
    int nextCoinId = 0;
    int counterPulses = 0;  // the coin counter pulses when this changes

    // The hint hand.
    int hintTimer = 0;
    int hintStep = 0;
    int hintSeat = -1;
    int hintDish = 0;
    bool hintShown = false;
    std::vector<int> hintSteps;

    // Drinks.
    std::array<bool, 3> cupShown{true, true, true};
    bool drinkLock = false;
    float drinkLockTimer = 0.0f;
    int drinkSeat = -1;
    double drinkDue = 0.0;
    bool cupsRegen = false;
    float cupTimer = 0.0f;
    int lowPatience = 0;
    bool cupsPulsing = false;

    // The bubble of the item used last.
    int itemNote = 0;        // item 1..4, 0 for none
    int itemNoteText = 0;    // its column "tishi1".."tishi3"
    double itemNoteDue = 0.0;

    // The end.
    EndPhase end = EndPhase::Running;
    double endDue = 0.0;
    int bonus = 0;
    int bonusCoinsLanded = 0;
    int bonusCoinsFlown = 0;
    int stars = 0;
    int revives = 0;

    // The seated customer at seat s, or null.
    Customer* customerAt(int s) {
        for (auto& c : customers)
            if (c.zuowei == s) return &c;
        return nullptr;
    }
    const Customer* customerAt(int s) const {
        for (const auto& c : customers)
            if (c.zuowei == s) return &c;
        return nullptr;
    }
    // The customer at seat s leaves; its type is the one the next customer may not be.
    void removeCustomerAt(int s) {
        for (auto it = customers.begin(); it != customers.end(); ++it) {
            if (it->zuowei != s) continue;
            lastCustomerType = it->id;
            customers.erase(it);
            return;
        }
    }
    // Number of seats taken.
    int seatsTaken() const {
        int n = 0;
        for (const auto& s : seats) n += s.taken ? 1 : 0;
        return n;
    }
    // Pots cooking, waiting and on the belt.
    int potsInFlight() const { return int(cookingPot.size() + entering.size() + belt.size()); }
};

}  // namespace level
