// Stealing from friends' restaurants, kept by the server per pair of accounts (thief, victim):
// the steals made on the current day and the time of the last one, and the haul of a steal,
// worked out from the victim's stored ingredient stock.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "devserver/Database.h"

namespace devserver {

// Steals a day at one friend before the VIP extra.
inline constexpr std::int64_t kStealsPerDay = 5;
// Seconds after a steal during which the same friend cannot be stolen from again.
inline constexpr std::int64_t kStealCooldown = 300;

// The steal state of one pair of accounts.
struct StealState {
    std::int64_t usedToday = 0;  // steals made on the day asked about
    std::int64_t lastAt = 0;     // time of the last steal (0: never)
};

// One kind of ingredient taken.
struct StolenIngredient {
    int id = 0;                // ingredient id, 3 to 12
    std::int64_t amount = 0;   // units taken
};

class StealStore {
public:
    enum class Outcome { Made, NoStealsLeft, CoolingDown };
    struct Steal {
        Outcome outcome = Outcome::Made;
        std::vector<StolenIngredient> haul;  // what a successful steal took
    };

    // Creates the table when missing.
    explicit StealStore(Database& db);

    // The state of thief at victim on day.
    StealState state(std::int64_t thief, std::int64_t victim, std::int64_t day);
    // Counts a steal of thief at victim when fewer than allowed were made on day and the last is
    // more than the cooldown before now; a success works out the haul from the victim's stored
    // stock. done runs with the haul (empty for a failure) inside the same transaction, before
    // it commits, and moves what the steal yields.
    Steal steal(std::int64_t thief, std::int64_t victim, std::int64_t day, std::int64_t now, std::int64_t allowed,
                bool success, const std::function<void(const std::vector<StolenIngredient>&)>& done);
    // What a steal takes of a stock (counts of ingredients 3 to 12, index 0 = ingredient 3): a
    // fifth (at least 1, at most 10) of each of the three largest stocks, larger stock first,
    // the lower id first among equal ones; nothing of an empty one.
    static std::vector<StolenIngredient> haulOf(const std::vector<std::int64_t>& stock);

private:
    Database& m_db;
};

}  // namespace devserver
