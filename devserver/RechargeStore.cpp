/*
 * Keeps the paid orders, a daily record per account, and what was handed out once per account. An
 * order enters through reportOrder() with its marks clear; useOrder() then finds it by price and
 * sets one mark, after which dailyRecharge() passes the yuan to add(). state() reads the daily row
 * and store() replaces it whole, so add() and claimTier() are read-change-write steps that need a
 * Transaction around them.
 */
#include "devserver/RechargeStore.h"

namespace devserver {
namespace {

// Runs at each construction. IF NOT EXISTS leaves a present table as it is, so editing columns
// here does not change a database made earlier.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS daily_recharge (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    day INTEGER NOT NULL,
    today_total INTEGER NOT NULL,
    all_total INTEGER NOT NULL,
    tier1 INTEGER NOT NULL,
    tier2 INTEGER NOT NULL,
    tier3 INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS paid_orders (
    order_id TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    rmb INTEGER NOT NULL,
    gold INTEGER NOT NULL,
    goldsong INTEGER NOT NULL,
    day INTEGER NOT NULL,
    daily_counted INTEGER NOT NULL DEFAULT 0,
    festival_counted INTEGER NOT NULL DEFAULT 0,
    bonus_paid INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS paid_orders_account ON paid_orders (account_id, rmb);
CREATE TABLE IF NOT EXISTS recharge_account (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    doubled INTEGER NOT NULL DEFAULT 0,
    first_gift INTEGER NOT NULL DEFAULT 0
))";

// The column that marks an order counted for a use (fixed names, never outside text).
const char* useColumn(OrderUse use) {
    switch (use) {
    case OrderUse::DailyRecharge: return "daily_counted";
    case OrderUse::Festival: return "festival_counted";
    case OrderUse::Bonus: return "bonus_paid";
    }
    // A new OrderUse needs its own case and column, or it would share the bonus mark.
    return "bonus_paid";
}

}  // namespace

RechargeStore::RechargeStore(Database& db) : m_db(db) { m_db.execute(kSchema); }

DailyRecharge RechargeStore::state(std::int64_t account, std::int64_t day) {
    Statement query(m_db,
                    "SELECT day, today_total, all_total, tier1, tier2, tier3 FROM daily_recharge"
                    " WHERE account_id = ?1");
    DailyRecharge record;
    if (!query.bind(1, account).step()) return record;
    // The total is read before the day check because it carries over. A row of day 10 with today
    // 30 and total 200 reads on day 11 as today 0, total 200 and tiers at 0.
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
        // Only a tier at 0 moves, so a claimed one stays claimed. With 6 yuan today tier 1 is
        // claimable; 24 more make 30 and add tier 2, while tier 3 waits for 98.
        if (record.tiers[i] == 0 && record.today >= kDailyTierNeedPay[i]) record.tiers[i] = 1;
    }
    store(account, day, record);
    transaction.commit();
    return record;
}

void RechargeStore::store(std::int64_t account, std::int64_t day, const DailyRecharge& record) {
    // REPLACE drops the old row, so every column has to be given here.
    Statement upsert(m_db,
                     "INSERT OR REPLACE INTO daily_recharge (account_id, day, today_total, all_total, tier1, tier2,"
                     " tier3) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    upsert.bind(1, account).bind(2, day).bind(3, record.today).bind(4, record.total);
    for (std::size_t i = 0; i < record.tiers.size(); ++i) upsert.bind(5 + static_cast<int>(i), record.tiers[i]);
    upsert.run();
}

bool RechargeStore::claimTier(std::int64_t account, int tier, std::int64_t day) {
    if (tier < 1 || tier > static_cast<int>(kDailyTierNeedPay.size())) return false;
    DailyRecharge record = state(account, day);
    // A reference into record, so setting s changes what store() writes.
    std::int64_t& s = record.tiers[static_cast<std::size_t>(tier - 1)];
    if (s != kTierClaimable) return false;
    s = kTierClaimed;
    store(account, day, record);
    return true;
}

OrderReport RechargeStore::reportOrder(std::int64_t account, PaidOrder& order, std::int64_t day) {
    // The report comes in on an open path, where Router takes no account lock, so lookup and
    // insert rely on this Transaction.
    Transaction transaction(m_db);
    Statement known(m_db, "SELECT account_id, rmb, gold, goldsong FROM paid_orders WHERE order_id = ?1");
    if (known.bind(1, order.id).step()) {
        // Returns before order is touched, so the caller sees none of the other account's amounts.
        if (known.integer(0) != account) return OrderReport::OtherAccount;
        order.rmb = known.integer(1);
        order.gold = known.integer(2);
        order.goldsong = known.integer(3);
        return OrderReport::Known;
    }
    Statement insert(m_db,
                     "INSERT INTO paid_orders (order_id, account_id, rmb, gold, goldsong, day) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    insert.bind(1, order.id).bind(2, account).bind(3, order.rmb).bind(4, order.gold).bind(5, order.goldsong).bind(6, day);
    insert.run();
    transaction.commit();
    return OrderReport::New;
}

std::optional<PaidOrder> RechargeStore::useOrder(std::int64_t account, std::int64_t rmb, OrderUse use) {
    const std::string column = useColumn(use);
    Transaction transaction(m_db);
    // Each use has its own mark: two orders at 30 yuan serve DailyRecharge twice and then give
    // nothing, yet both still wait for Bonus.
    Statement query(m_db, "SELECT order_id, gold, goldsong FROM paid_orders WHERE account_id = ?1 AND rmb = ?2 AND " +
                              column + " = 0 ORDER BY rowid LIMIT 1");
    if (!query.bind(1, account).bind(2, rmb).step()) return std::nullopt;
    PaidOrder order{query.text(0), rmb, query.integer(1), query.integer(2)};
    Statement mark(m_db, "UPDATE paid_orders SET " + column + " = 1 WHERE order_id = ?1");
    mark.bind(1, order.id).run();
    transaction.commit();
    return order;
}

bool RechargeStore::hasOrder(std::int64_t account) {
    Statement query(m_db, "SELECT 1 FROM paid_orders WHERE account_id = ?1 LIMIT 1");
    return query.bind(1, account).step();
}

std::int64_t RechargeStore::doubled(std::int64_t account) {
    Statement query(m_db, "SELECT doubled FROM recharge_account WHERE account_id = ?1");
    return query.bind(1, account).step() ? query.integer(0) : 0;
}

void RechargeStore::setDoubled(std::int64_t account, std::int64_t rmb) {
    // Updates doubled alone; replacing the row would put first_gift back to 0.
    Statement upsert(m_db,
                     "INSERT INTO recharge_account (account_id, doubled) VALUES (?1, ?2)"
                     " ON CONFLICT (account_id) DO UPDATE SET doubled = excluded.doubled");
    upsert.bind(1, account).bind(2, rmb).run();
}

bool RechargeStore::markFirstGift(std::int64_t account) {
    // A row whose first_gift is already 1 fails the WHERE, so changes() gives 0. A row made by
    // setDoubled() holds 0 and still counts as a first time.
    Statement upsert(m_db,
                     "INSERT INTO recharge_account (account_id, first_gift) VALUES (?1, 1)"
                     " ON CONFLICT (account_id) DO UPDATE SET first_gift = 1 WHERE first_gift = 0");
    upsert.bind(1, account).run();
    return m_db.changes() > 0;
}

}  // namespace devserver
