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
    int retail = 0;    // what the customer pays
    int purchase = 0;  // what the ingredients cost
};

// A seated customer (the customer type plus what the level gave it).
struct Customer {
    int id = 0;         // customer type id
    std::string image;  // prefix of the figure's pictures
    int leixing = 0;    // customer kind; 2 orders three courses
    int gailv = 0;      // weight in the level's pool
    int caipuID = 0;    // ordered dish
    int zuowei = -1;    // seat, -1 before seating
    Price jiage;        // price of the dish
    int course = 0;     // course being eaten
    int caipuID2 = 0;   // second course dish
    Price jiage2;       // its price
    int caipuID3 = 0;   // third course dish
    Price jiage3;       // its price
    int fukuan = 0;     // payment accumulated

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
    bool taken = false;     // a customer sits here
    float waited = 0.0f;    // seconds waited for the order
    float patience = 0.0f;  // seconds the customer waits
    int state = 0;          // 0 free or reservation dropped, 1 content, 2 impatient, 3 eating,
                           // 4 pot sent, 5..9 watching it come, 10 watching ended
    int reservedDish = 0;  // the pot on the belt meant for this seat
    int orderedDish = 0;   // the dish shown in the order bubble
    bool orderShown = false;
    int tip = 0;         // tip owed with the payment
    int coinAmount = 0;  // the last payment: amount and purchase sum
    int coinPurchase = 0;
    // The figure standing at the seat.
    int customerId = 0;                  // its customer type id
    std::string image;                   // its picture prefix
    bool threeCourse = false;            // it orders three courses
    Figure figure = Figure::None;        // the movement playing
    int figureCourse = 0;                // the course the movement shows
    int figureSerial = 0;                // changes each time the figure starts a movement
    FigureWait wait = FigureWait::None;  // the movement end awaited
    double waitDue = 0.0;                // when that end comes
    PendingPay pay = PendingPay::None;   // the payment that follows
    double payDue = 0.0;                 // when it follows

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
    int id = 0;            // serial of the pot picture
    int dish = 0;          // 0 for an unrecognised pot
    Price price;           // retail and purchase sums
    bool lastLap = false;  // an unrecognised pot on its last lap
    float x = 0.0f;        // position along the belt
};

enum class CoinPhase { OnTable, Tapped, Waiting, Flying, Landing };

// A pay coin on a table or a tip coin, until it has landed on the counter.
struct Coin {
    int id = 0;                            // serial of the coin node
    int seat = 0;                          // the seat it lies at
    bool tip = false;                      // a tip coin
    int amount = 0;                        // coins it is worth
    int purchase = 0;                      // the purchase sum it carries
    CoinPhase phase = CoinPhase::OnTable;  // where the coin is
    double due = 0.0;                      // end of the current phase (not for OnTable)
    double autoDue = 0.0;                  // a coin on the table flies by itself then

    // Whether a tap can still send it.
    bool touchable() const { return !tip && (phase == CoinPhase::OnTable || phase == CoinPhase::Tapped); }
};

// Where the level stands after its end test.
enum class EndPhase { Running, TimeUp, WinWait, BonusCoins, SignWait, SignDrop, Won, LossSign, Failed };

struct LevelState {
    double now = 0.0;    // seconds since the level was prepared, paused or not (animation timers)
    bool paused = true;  // level play is stopped

    std::array<Seat, kSeats> seats;   // seats 0..5
    std::vector<Customer> customers;  // the seated customers

    // The clock.
    float elapsed = 0.0f;         // seconds played
    float timeLimit = 0.0f;       // the level's time limit
    bool closing = false;         // the time is up and the last customers finish
    bool countdownShown = false;  // the last-seconds countdown is up
    int secondsShown = 0;         // seconds left on the clock
    float clockPercent = 100.0f;  // the clock bar
    float noTouchTimer = 0.0f;    // seconds since the last touch

    // Arrivals.
    float spawnTimer = 0.0f;     // seconds since the last arrival
    float spawnInterval = 0.0f;  // seconds to the next arrival
    int customerCount = 0;       // customers who came
    int lastVacatedSeat = -1;    // the seat an unhappy customer left last; arrivals skip it
    int lastCustomerType = 0;    // type of the customer who left last
    int forcedDish = 0;          // a tutorial's dish for the next order
    int forcedCustomerType = 0;  // a tutorial's type for the next customer
    int scriptSeat = 0;          // a tutorial's seat for the next customer
    int dishRetries = 0;         // draws of a dish already ordered; the tenth is kept anyway
    int specialChance = 0;       // chance in per cent of the special customer
    int rushState = 0;           // rush wave: 0 not yet, -1 announced or over, 1.. running
                                 // (counts its arrivals)
    double rushBannerDue = 0.0;  // when the rush banner has passed

    // Counters.
    int coins = 0;         // coins earned
    int served = 0;        // customers served
    int unhappy = 0;       // customers who left unhappy
    int instantCoins = 0;  // pay coins fly to the counter at once (level 7's opening sets it,
                           // its guide clears it)

    // The board, the pot and cooking.
    std::vector<int> board;      // ingredients on the chopping board
    std::vector<int> pot;        // ingredient codes in the pot being made
    std::vector<int> lastPot;    // the last pot made, for the repeat
    int potQuality = 100;        // quality of the pot's ingredients
    int currentDish = 0;         // the dish the pot is recognised as
    bool cooking = false;        // a pot is cooking
    int cookingMicros = 0;       // microseconds cooked
    int cookingPercent = 100;    // the cooking bar
    bool makeTouchable = true;   // the make button takes touches
    double makeTouchDue = -1.0;  // when it takes them again, -1 never
    int badPotsL1 = 0;           // unrecognised pots in level 1
    int goodPotsL1 = 0;          // recognised pots in level 1

    // Pots and the belt.
    std::vector<Pot> cookingPot;     // at most one
    std::vector<Pot> entering;       // pots waiting to enter the belt
    std::vector<Pot> belt;           // pots on the belt
    int nextPotId = 0;               // serial of the next pot
    float beltSpeed = 0.0f;          // belt speed
    float beltEntryDistance = 0.0f;  // belt travel since a pot entered
    float beltPanelA = 0.0f;         // x of the belt's first panel
    float beltPanelB = 0.0f;         // x of the second panel
    int reservations = 0;            // pots on the belt meant for a seat

    // Coins on tables and in flight.
    std::vector<Coin> coinNodes;  // coins on tables and in flight
    int nextCoinId = 0;           // serial of the next coin
    int counterPulses = 0;        // the coin counter pulses when this changes

    // The hint hand.
    int hintTimer = 0;           // time without progress, in 1/10000 s
    int hintStep = 0;            // step of the hint hand, 0 for none
    int hintSeat = -1;           // the seat the hint serves
    int hintDish = 0;            // the dish it shows
    bool hintShown = false;      // the hand is up
    std::vector<int> hintSteps;  // ingredients the hand points at in order

    // Drinks.
    std::array<bool, 3> cupShown{true, true, true};  // the three drink cups
    bool drinkLock = false;                          // a drink is on its way
    float drinkLockTimer = 0.0f;                     // seconds since it left
    int drinkSeat = -1;                              // the seat it goes to
    double drinkDue = 0.0;                           // when it arrives
    bool cupsRegen = false;                          // a cup is refilling
    float cupTimer = 0.0f;                           // seconds the refill has run
    int lowPatience = 0;                             // customers whose patience runs low
    bool cupsPulsing = false;                        // the cups pulse to call for a drink

    // The bubble of the item used last.
    int itemNote = 0;      // item 1..4, 0 for none
    int itemNoteText = 0;  // its column "tishi1".."tishi3"
    double itemNoteDue = 0.0;

    // The end.
    EndPhase end = EndPhase::Running;  // where the level's end stands
    double endDue = 0.0;               // when the end phase moves on
    int bonus = 0;                     // bonus coins of a win
    int bonusCoinsLanded = 0;          // bonus coins landed
    int bonusCoinsFlown = 0;           // bonus coins sent
    int stars = 0;                     // stars won
    int revives = 0;                   // revives used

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
            lastCustomerType = it->id;  // type of the customer who left last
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
