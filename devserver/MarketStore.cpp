/*
 * Keeps each account's market in two SQLite tables: one row with the period and the refresh count,
 * and one row per slot. current compares the clock's period with the stored one and draws new
 * pages when they differ, while refresh draws at once and counts it against the day. Both go
 * through draw, which picks the rows at random and overwrites the stored slots; buy then marks one
 * of those slots sold. offer and draw open no transaction of their own, so current and refresh
 * hold one around them.
 */
#include "devserver/MarketStore.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace devserver {
namespace {

// The two refresh columns need their defaults, because draw inserts a row with only the account
// and the period.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS market_offers (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    period INTEGER NOT NULL,
    refresh_day INTEGER NOT NULL DEFAULT 0,
    refreshes INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS market_slots (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    slot INTEGER NOT NULL,
    item_id INTEGER NOT NULL,
    bought INTEGER NOT NULL,
    PRIMARY KEY (account_id, slot)
))";

// The rows of each page's table, as the game's "xml/jishi_1.xml" to "xml/jishi_3.xml" hold them
// (ids 1 to n).
constexpr std::array<int, kMarketPages> kPageRows{12, 8, 8};

}  // namespace

MarketStore::MarketStore(Database& db, Random& random) : m_db(db), m_random(random) { m_db.execute(kSchema); }

int MarketStore::pageRows(int page) {
    // A page outside 0 to 2 gives 0 rows instead of reading past the table.
    return page >= 0 && page < kMarketPages ? kPageRows[static_cast<std::size_t>(page)] : 0;
}

MarketOffer MarketStore::offer(std::int64_t account) {
    MarketOffer offer;
    Statement period(m_db, "SELECT period FROM market_offers WHERE account_id = ?1");
    // No row means no draw yet. drawn stays false, which tells this case apart from a stored
    // period of 0.
    if (!period.bind(1, account).step()) return offer;
    offer.period = period.integer(0);
    offer.drawn = true;
    Statement slots(m_db, "SELECT slot, item_id, bought FROM market_slots WHERE account_id = ?1");
    slots.bind(1, account);
    while (slots.step()) {
        const std::int64_t slot = slots.integer(0);
        // A stored slot number outside the array is skipped; a slot without a row keeps id 0,
        // which means empty.
        if (slot < 0 || slot >= static_cast<std::int64_t>(offer.slots.size())) continue;
        offer.slots[static_cast<std::size_t>(slot)] = {slots.integer(1), slots.integer(2) != 0};
    }
    return offer;
}

MarketOffer MarketStore::draw(std::int64_t account, std::int64_t period) {
    MarketOffer offer;
    offer.period = period;
    offer.drawn = true;
    for (int page = 0; page < kMarketPages; ++page) {
        std::vector<std::int64_t> rows(static_cast<std::size_t>(kPageRows[static_cast<std::size_t>(page)]));
        std::iota(rows.begin(), rows.end(), 1);
        // Taking the first six of the shuffled ids gives different rows without a check for
        // repeats. For page 2 and j = 3 the row goes to slot 2 * 6 + 3 = 15.
        m_random.shuffle(rows);
        for (int j = 0; j < kMarketSlotsPerPage && j < static_cast<int>(rows.size()); ++j)
            offer.slots[static_cast<std::size_t>(page * kMarketSlotsPerPage + j)] = {rows[static_cast<std::size_t>(j)], false};
    }
    // A conflict changes the period alone, so the day's refresh count outlives the new pages.
    Statement upsert(m_db,
                     "INSERT INTO market_offers (account_id, period) VALUES (?1, ?2) "
                     "ON CONFLICT(account_id) DO UPDATE SET period = excluded.period");
    upsert.bind(1, account).bind(2, period).run();
    for (std::size_t i = 0; i < offer.slots.size(); ++i) {
        // The replaced row has bought = 0, so a slot sold in the earlier pages is on sale again.
        Statement one(m_db, "INSERT OR REPLACE INTO market_slots (account_id, slot, item_id, bought) VALUES (?1, ?2, ?3, 0)");
        one.bind(1, account).bind(2, static_cast<std::int64_t>(i)).bind(3, offer.slots[i].id).run();
    }
    return offer;
}

MarketOffer MarketStore::current(std::int64_t account, std::int64_t now) {
    // Whole division numbers the periods: 1000000 / 10800 is 92, and period 93 begins at 1004400.
    const std::int64_t period = now / kMarketInterval;
    Transaction transaction(m_db);
    MarketOffer stored = offer(account);
    if (stored.drawn && stored.period == period) return stored;
    MarketOffer fresh = draw(account, period);
    transaction.commit();
    return fresh;
}

std::int64_t MarketStore::refreshes(std::int64_t account, std::int64_t day) {
    Statement query(m_db, "SELECT refresh_day, refreshes FROM market_offers WHERE account_id = ?1");
    if (!query.bind(1, account).step()) return 0;
    // A count from another day reads as 0, so nothing has to reset it at midnight; the next
    // refresh overwrites both columns.
    return query.integer(0) == day ? query.integer(1) : 0;
}

std::optional<MarketOffer> MarketStore::refresh(std::int64_t account, std::int64_t now, std::int64_t day) {
    Transaction transaction(m_db);
    const std::int64_t made = refreshes(account, day);
    if (made >= kMarketRefreshesPerDay) return std::nullopt;
    // The draw must come before the count: it creates the row of an account that has none, and
    // without a row the UPDATE would match nothing.
    MarketOffer fresh = draw(account, now / kMarketInterval);
    Statement count(m_db, "UPDATE market_offers SET refresh_day = ?2, refreshes = ?3 WHERE account_id = ?1");
    count.bind(1, account).bind(2, day).bind(3, made + 1).run();
    transaction.commit();
    return fresh;
}

MarketSale MarketStore::buy(std::int64_t account, int page, int slot) {
    // Slots count from 1 here and from 0 in the table: page 1, slot 2 is 1 * 6 + 2 - 1 = 7.
    const std::int64_t at = page * kMarketSlotsPerPage + slot - 1;
    Transaction transaction(m_db);
    Statement query(m_db, "SELECT item_id, bought FROM market_slots WHERE account_id = ?1 AND slot = ?2");
    if (!query.bind(1, account).bind(2, at).step() || query.integer(0) == 0) return MarketSale::Empty;
    if (query.integer(1) != 0) return MarketSale::AlreadySold;
    Statement sell(m_db, "UPDATE market_slots SET bought = 1 WHERE account_id = ?1 AND slot = ?2");
    sell.bind(1, account).bind(2, at).run();
    transaction.commit();
    return MarketSale::Sold;
}

}  // namespace devserver
