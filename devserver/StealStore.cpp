/*
 * Keeps one row per thief and victim, and works out what a steal takes. steal reads that row
 * through state, checks the day's limit and then the cooldown, counts the attempt, builds the haul
 * with haulOf and passes it to the callback, all in one transaction.
 */
#include "devserver/StealStore.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace devserver {
namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS steals (
    thief_id INTEGER NOT NULL REFERENCES accounts(id),
    victim_id INTEGER NOT NULL REFERENCES accounts(id),
    day INTEGER NOT NULL,
    used INTEGER NOT NULL,
    last_at INTEGER NOT NULL,
    PRIMARY KEY (thief_id, victim_id)
))";

// The side ingredients a steal can take; the broth bases 1 and 2 are refilled by the game.
constexpr int kFirstStealable = 3;
constexpr int kLastStealable = 12;
constexpr std::size_t kKindsTaken = 3;
constexpr std::int64_t kShareDivisor = 5;
constexpr std::int64_t kMostTaken = 10;

}  // namespace

StealStore::StealStore(Database& db) : m_db(db) { m_db.execute(kSchema); }

StealState StealStore::state(std::int64_t thief, std::int64_t victim, std::int64_t day) {
    Statement query(m_db, "SELECT day, used, last_at FROM steals WHERE thief_id = ?1 AND victim_id = ?2");
    if (!query.bind(1, thief).bind(2, victim).step()) return {};
    // Only the count starts again on a new day; the last time is kept, so the cooldown runs on
    // across midnight.
    return {query.integer(0) == day ? query.integer(1) : 0, query.integer(2)};
}

std::vector<StolenIngredient> StealStore::haulOf(const std::vector<std::int64_t>& stock) {
    std::vector<std::size_t> order(stock.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts positions, not counts, because the position gives the ingredient id; stability keeps
    // the lower id first among equal stocks.
    std::stable_sort(order.begin(), order.end(), [&stock](std::size_t a, std::size_t b) { return stock[a] > stock[b]; });
    std::vector<StolenIngredient> haul;
    for (const std::size_t i : order) {
        if (haul.size() == kKindsTaken || stock[i] <= 0) break;
        // A stock of 3 gives 0, raised to 1; 27 gives 5; 80 gives 16, cut to 10. As the stock is
        // at least 1 here, the amount never exceeds it.
        haul.push_back({kFirstStealable + static_cast<int>(i), std::clamp(stock[i] / kShareDivisor, std::int64_t{1}, kMostTaken)});
    }
    return haul;
}

StealStore::Steal StealStore::steal(std::int64_t thief, std::int64_t victim, std::int64_t day, std::int64_t now,
                                    std::int64_t allowed, bool success,
                                    const std::function<void(const std::vector<StolenIngredient>&)>& done) {
    Transaction transaction(m_db);
    const StealState before = state(thief, victim, day);
    if (before.usedToday >= allowed) return {Outcome::NoStealsLeft, {}};
    // After a steal at 1000, one at 1300 is still refused and one at 1301 goes through.
    if (before.lastAt != 0 && now - before.lastAt <= kStealCooldown) return {Outcome::CoolingDown, {}};
    Statement count(m_db, "INSERT OR REPLACE INTO steals (thief_id, victim_id, day, used, last_at) VALUES (?1, ?2, ?3, ?4, ?5)");
    // Written before success is looked at, so a failed steal is counted too.
    count.bind(1, thief).bind(2, victim).bind(3, day).bind(4, before.usedToday + 1).bind(5, now).run();
    Steal made;
    if (success) {
        std::vector<std::int64_t> stock(kLastStealable - kFirstStealable + 1, 0);
        Statement query(m_db, "SELECT name, number FROM player_values WHERE account_id = ?1 AND grp = 'cailiao'");
        query.bind(1, victim);
        while (query.step()) {
            const int id = std::atoi(query.text(0).c_str());
            // Keys are stored as text; those that atoi reads as a number outside 3 to 12 are
            // skipped, and an ingredient without a row stays 0.
            if (id >= kFirstStealable && id <= kLastStealable) stock[static_cast<std::size_t>(id - kFirstStealable)] = query.integer(1);
        }
        made.haul = haulOf(stock);
    }
    // An exception from done leaves before the commit.
    if (done) done(made.haul);
    transaction.commit();
    return made;
}

}  // namespace devserver
