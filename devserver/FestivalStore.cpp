/*
 * Turns requests about trees and festival packs into short database steps. Planting, harvesting
 * and claiming each open a transaction, read the stored row, test it, and commit only once all
 * their changes are made. A tree's row exists just between planting and harvest, so its absence
 * means nothing is planted. A claim goes through the same state lookup that records a period's
 * baseline, and time and recharge totals come from the caller.
 */
#include "devserver/FestivalStore.h"

#include <algorithm>

namespace devserver {
namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS blessing_trees (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    ready_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS festival_packs (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    period INTEGER NOT NULL,
    baseline INTEGER NOT NULL,
    claimed INTEGER NOT NULL,
    PRIMARY KEY (account_id, period)
))";

// The odds of rows 0..17 of the game's "xml/zhufujiangli.xml".
constexpr std::array<int, 18> kRewardOdds{0, 10, 10, 8, 8, 8, 8, 6, 6, 8, 5, 5, 2, 4, 4, 3, 3, 2};

}  // namespace

FestivalStore::FestivalStore(Database& db, Random& random) : m_db(db), m_random(random) { m_db.execute(kSchema); }

std::int64_t FestivalStore::treeTime(std::int64_t account) {
    Statement query(m_db, "SELECT ready_at FROM blessing_trees WHERE account_id = ?1");
    return query.bind(1, account).step() ? query.integer(0) : kNothingPlanted;
}

TreeAnswer FestivalStore::plant(std::int64_t account, std::int64_t now, const std::function<bool()>& pay) {
    Transaction transaction(m_db);
    const std::int64_t ready = treeTime(account);
    if (ready != kNothingPlanted) return {TreeOutcome::Repeated, ready};
    // Payment comes after the check for a planted tree, so a repeated request returns without
    // calling pay.
    if (!pay()) return {TreeOutcome::Unpaid, ready};
    Statement insert(m_db, "INSERT INTO blessing_trees (account_id, ready_at) VALUES (?1, ?2)");
    insert.bind(1, account).bind(2, now + kBlessingGrowSeconds).run();
    transaction.commit();
    return {TreeOutcome::Planted, now + kBlessingGrowSeconds};
}

TreeAnswer FestivalStore::harvest(std::int64_t account, std::int64_t now) {
    Transaction transaction(m_db);
    const std::int64_t ready = treeTime(account);
    if (ready == kNothingPlanted) return {TreeOutcome::Repeated, ready};
    if (now < ready) return {TreeOutcome::NotYet, ready};
    Statement remove(m_db, "DELETE FROM blessing_trees WHERE account_id = ?1");
    remove.bind(1, account).run();
    // The range has 100 values, matching the odds of rows 1 to 17, which add up to 100.
    const int r = static_cast<int>(m_random.between(0, 99));
    transaction.commit();
    return {TreeOutcome::Harvested, kNothingPlanted, rewardRow(r)};
}

int FestivalStore::rewardRow(int r) {
    int sum = 0;
    // Draw 9 stops at row 1 (sum 10) and draw 10 at row 2 (sum 20), while 99 needs the full 100
    // and lands on row 17.
    for (std::size_t i = 1; i < kRewardOdds.size(); ++i) {
        sum += kRewardOdds[i];
        if (sum >= r + 1) return static_cast<int>(i);
    }
    return 0;
}

FestivalState FestivalStore::state(std::int64_t account, std::int64_t period, std::int64_t rechargeTotal) {
    // Only the first call in a period sets the baseline; later inserts are ignored. A first total
    // of 100 followed by 130 gives 30 paid.
    Statement insert(m_db, "INSERT OR IGNORE INTO festival_packs (account_id, period, baseline, claimed) VALUES (?1, ?2, ?3, 0)");
    insert.bind(1, account).bind(2, period).bind(3, rechargeTotal).run();
    Statement query(m_db, "SELECT baseline, claimed FROM festival_packs WHERE account_id = ?1 AND period = ?2");
    if (!query.bind(1, account).bind(2, period).step()) return {};
    return {std::max<std::int64_t>(0, rechargeTotal - query.integer(0)), query.integer(1)};
}

std::optional<FestivalState> FestivalStore::claim(std::int64_t account, std::int64_t period, std::int64_t rechargeTotal,
                                                  std::int64_t tier, const std::function<void()>& credit) {
    Transaction transaction(m_db);
    FestivalState now = state(account, period, rechargeTotal);
    // Tiers go strictly in order, and the bounds are tested before tier - 1 is used as an index.
    if (tier != now.claimed + 1 || tier < 1 || tier > static_cast<std::int64_t>(kFestivalNeedPay.size())) return std::nullopt;
    // Claims don't use up what was paid: 98 recharged covers all three tiers.
    if (now.paid < kFestivalNeedPay[static_cast<std::size_t>(tier - 1)]) return std::nullopt;
    Statement update(m_db, "UPDATE festival_packs SET claimed = ?3 WHERE account_id = ?1 AND period = ?2");
    update.bind(1, account).bind(2, period).bind(3, tier).run();
    // Runs before the commit, so an exception from credit leaves the claim uncommitted.
    credit();
    transaction.commit();
    now.claimed = tier;
    return now;
}

}  // namespace devserver
