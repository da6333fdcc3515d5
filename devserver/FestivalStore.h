// The blessing tree and the festival packs of each account, kept by the server: when the tree
// planted is ready (and the reward a harvest yields), and per festival period the recharge
// total when the period began for the account and how many pack tiers it has claimed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "devserver/Database.h"
#include "devserver/Random.h"

namespace devserver {

// Seconds a planted tree takes to be ready.
inline constexpr std::int64_t kBlessingGrowSeconds = 4 * 3600;
// The blessing time while nothing is planted.
inline constexpr std::int64_t kNothingPlanted = -1;
// Festival pack tiers: yuan recharged during the period that unlock each, and its gift pack.
inline constexpr std::array<std::int64_t, 3> kFestivalNeedPay{6, 30, 98};
inline constexpr std::array<std::int64_t, 3> kFestivalPacks{5007, 5008, 5009};

// What a tree request did.
enum class TreeOutcome { Planted, Repeated, Harvested, NotYet, Unpaid };

struct TreeAnswer {
    TreeOutcome outcome = TreeOutcome::Repeated;
    std::int64_t readyAt = kNothingPlanted;  // the blessing time after the request
    int rewardRow = -1;                      // the reward row of a harvest
};

struct FestivalState {
    std::int64_t paid = 0;     // yuan recharged during the period
    std::int64_t claimed = 0;  // tiers claimed
};

class FestivalStore {
public:
    // Creates the tables when missing.
    FestivalStore(Database& db, Random& random);

    // The account's blessing time: when its tree is ready, or kNothingPlanted.
    std::int64_t treeTime(std::int64_t account);
    // Plants a tree ready kBlessingGrowSeconds after now; Repeated while one is planted. pay
    // runs inside the same transaction before the tree is planted; when it returns false
    // nothing is planted (Unpaid).
    TreeAnswer plant(std::int64_t account, std::int64_t now, const std::function<bool()>& pay);
    // Harvests a ready tree with the reward drawn for it; NotYet before it is ready, Repeated
    // with nothing planted (so a harvest yields once).
    TreeAnswer harvest(std::int64_t account, std::int64_t now);
    // The reward row (0 to 17) of the tree's reward table for the draw r (0 to 99): the first of
    // rows 1..17 whose running sum of odds reaches r + 1, else row 0.
    static int rewardRow(int r);

    // The state in a period, given the account's recharge total now; the period starts from
    // the total it first sees.
    FestivalState state(std::int64_t account, std::int64_t period, std::int64_t rechargeTotal);
    // Claims tier (1 to 3) in a period: it must be the next one and its yuan recharged; credit
    // runs inside the same transaction. The state after, or nothing when refused.
    std::optional<FestivalState> claim(std::int64_t account, std::int64_t period, std::int64_t rechargeTotal, std::int64_t tier,
                                       const std::function<void()>& credit);

private:
    Database& m_db;
    Random& m_random;
};

}  // namespace devserver
