/*
 * Keeps one row per account: a month key, the days signed in that month and the last day signed. A
 * row of another month reads as empty, so nothing has to reset the count at a month's end.
 */
#include "devserver/SignInStore.h"

namespace devserver {
namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS sign_in (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    month INTEGER NOT NULL,
    signed_days INTEGER NOT NULL,
    last_day INTEGER NOT NULL
))";

}  // namespace

SignInStore::SignInStore(Database& db) : m_db(db) { m_db.execute(kSchema); }

SignInState SignInStore::state(std::int64_t account, std::int64_t month, std::int64_t day) {
    Statement query(m_db, "SELECT month, signed_days, last_day FROM sign_in WHERE account_id = ?1");
    if (!query.bind(1, account).step() || query.integer(0) != month) return {};
    return {query.integer(1), query.integer(2) == day};
}

bool SignInStore::sign(std::int64_t account, std::int64_t month, std::int64_t day) {
    Transaction transaction(m_db);
    const SignInState now = state(account, month, day);
    if (now.signedToday) return false;
    Statement upsert(m_db, "INSERT OR REPLACE INTO sign_in (account_id, month, signed_days, last_day) VALUES (?1, ?2, ?3, ?4)");
    // In a new month now.signedDays is 0, so the first sign stores 1 and replaces the old month's
    // row.
    upsert.bind(1, account).bind(2, month).bind(3, now.signedDays + 1).bind(4, day).run();
    transaction.commit();
    return true;
}

}  // namespace devserver
