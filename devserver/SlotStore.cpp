/*
 * Keeps one row per account with a day and a play count, and draws the prize of each play. play
 * reads the count through plays, stores it raised by one and hands the new number with a random
 * draw to prize, which looks both up in a fixed table. A row from another day reads as no plays,
 * and the next play overwrites it, so nothing has to reset the counts.
 */
#include "devserver/SlotStore.h"

#include <array>

namespace devserver {
namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS slot_plays (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    day INTEGER NOT NULL,
    plays INTEGER NOT NULL
))";

struct PlayRow {
    std::array<std::int64_t, 3> prizes;
    // Each row adds up to 100; with less, a high draw would win 0.
    std::array<int, 3> odds;  // per cent
};

// The prizes and odds of plays 1 to 5, as the game's "xml/chouzuanshi.xml" shows them.
constexpr std::array<PlayRow, kSlotPlaysPerDay> kRows{{
    {{10, 20, 50}, {50, 30, 20}},
    {{20, 40, 100}, {50, 35, 15}},
    {{50, 100, 200}, {50, 35, 15}},
    {{100, 200, 500}, {55, 35, 10}},
    {{200, 400, 1000}, {60, 30, 10}},
}};

}  // namespace

SlotStore::SlotStore(Database& db, Random& random) : m_db(db), m_random(random) { m_db.execute(kSchema); }

std::int64_t SlotStore::plays(std::int64_t account, std::int64_t day) {
    Statement query(m_db, "SELECT day, plays FROM slot_plays WHERE account_id = ?1");
    if (!query.bind(1, account).step()) return 0;
    return query.integer(0) == day ? query.integer(1) : 0;
}

std::int64_t SlotStore::prize(std::int64_t n, int r) {
    if (n < 1 || n > kSlotPlaysPerDay) return 0;
    const PlayRow& row = kRows[static_cast<std::size_t>(n - 1)];
    int sum = 0;
    for (std::size_t i = 0; i < row.prizes.size(); ++i) {
        sum += row.odds[i];
        // For play 1 and r = 65 the sums run 50, 80, so the second prize, 20, is returned.
        if (sum > r) return row.prizes[i];
    }
    return 0;
}

std::optional<std::int64_t> SlotStore::play(std::int64_t account, std::int64_t day) {
    Transaction transaction(m_db);
    const std::int64_t made = plays(account, day);
    if (made >= kSlotPlaysPerDay) return std::nullopt;
    Statement upsert(m_db, "INSERT OR REPLACE INTO slot_plays (account_id, day, plays) VALUES (?1, ?2, ?3)");
    upsert.bind(1, account).bind(2, day).bind(3, made + 1).run();
    const int r = static_cast<int>(m_random.between(0, 99));
    transaction.commit();
    return prize(made + 1, r);
}

}  // namespace devserver
