#include "devserver/RechargeStore.h"

namespace devserver {
namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS daily_recharge (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    day INTEGER NOT NULL,
    today_total INTEGER NOT NULL,
    all_total INTEGER NOT NULL,
    tier1 INTEGER NOT NULL,
    tier2 INTEGER NOT NULL,
    tier3 INTEGER NOT NULL
))";

}  // namespace

RechargeStore::RechargeStore(Database& db) : m_db(db) { m_db.execute(kSchema); }

DailyRecharge RechargeStore::state(std::int64_t account, std::int64_t day) {
    Statement query(m_db,
                    "SELECT day, today_total, all_total, tier1, tier2, tier3 FROM daily_recharge"
                    " WHERE account_id = ?1");
    DailyRecharge record;
    if (!query.bind(1, account).step()) return record;
    record.total = query.integer(2);
    if (query.integer(0) != day) return record;
    record.today = query.integer(1);
    for (std::size_t i = 0; i < record.tiers.size(); ++i) record.tiers[i] = query.integer(3 + static_cast<int>(i));
    return record;
}

DailyRecharge RechargeStore::add(std::int64_t account, std::int64_t yuan, std::int64_t day) {
    Transaction transaction(m_db);
    DailyRecharge record = state(account, day);
    record.today += yuan;
    record.total += yuan;
    for (std::size_t i = 0; i < record.tiers.size(); ++i) {
        if (record.tiers[i] == 0 && record.today >= kDailyTierNeedPay[i]) record.tiers[i] = 1;
    }
    Statement upsert(m_db,
                     "INSERT OR REPLACE INTO daily_recharge (account_id, day, today_total, all_total, tier1, tier2,"
                     " tier3) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    upsert.bind(1, account).bind(2, day).bind(3, record.today).bind(4, record.total);
    for (std::size_t i = 0; i < record.tiers.size(); ++i) upsert.bind(5 + static_cast<int>(i), record.tiers[i]);
    upsert.run();
    transaction.commit();
    return record;
}

}  // namespace devserver
