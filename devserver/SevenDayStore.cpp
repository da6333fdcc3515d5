/*
 * Keeps one row per account: a running count of claimed packs and the day of the latest claim.
 * claim() reads the row through state() and writes the next count in the same transaction.
 */
#include "devserver/SevenDayStore.h"

namespace devserver {
namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS seven_day (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    claimed INTEGER NOT NULL,
    last_day INTEGER NOT NULL
))";

}  // namespace

SevenDayStore::SevenDayStore(Database& db) : m_db(db) { m_db.execute(kSchema); }

SevenDayState SevenDayStore::state(std::int64_t account, std::int64_t day) {
    Statement query(m_db, "SELECT claimed, last_day FROM seven_day WHERE account_id = ?1");
    if (!query.bind(1, account).step()) return {};
    return {query.integer(0), query.integer(1) == day};
}

bool SevenDayStore::claim(std::int64_t account, std::int64_t day) {
    Transaction transaction(m_db);
    const SevenDayState now = state(account, day);
    // The count carries over from day to day and is not reset by a gap, so the seven claims need
    // not fall on consecutive days.
    if (now.claimedToday || now.claimed >= kSevenDayPacks) return false;
    Statement upsert(m_db, "INSERT OR REPLACE INTO seven_day (account_id, claimed, last_day) VALUES (?1, ?2, ?3)");
    upsert.bind(1, account).bind(2, now.claimed + 1).bind(3, day).run();
    transaction.commit();
    return true;
}

}  // namespace devserver
