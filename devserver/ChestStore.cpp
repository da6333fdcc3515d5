#include "devserver/ChestStore.h"

namespace devserver {
namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS chests (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    sccjcs INTEGER NOT NULL,
    day INTEGER NOT NULL,
    sccjtime INTEGER NOT NULL,
    zscjtime INTEGER NOT NULL,
    zscjcs INTEGER NOT NULL
))";

constexpr int kIngredientPrizes = 3;
constexpr int kTenDraws = 10;

// A prize row (from 1) drawn by the weights of the rows.
std::int64_t pick(Random& random, std::span<const int> odds) { return static_cast<std::int64_t>(random.weighted(odds)) + 1; }

}  // namespace

ChestStore::ChestStore(Database& db, Random& random) : m_db(db), m_random(random) { m_db.execute(kSchema); }

ChestState ChestStore::state(std::int64_t account, std::int64_t day) {
    Statement query(m_db, "SELECT sccjcs, day, sccjtime, zscjtime, zscjcs FROM chests WHERE account_id = ?1");
    if (!query.bind(1, account).step()) return {};
    ChestState s;
    // The count holds only for the day stored beside it. A row saved with 0 left reads as 5 on
    // another day, without a write; the two wait times carry over.
    s.sccjcs = query.integer(1) == day ? query.integer(0) : kFreeShiCaiPerDay;
    s.sccjtime = query.integer(2);
    s.zscjtime = query.integer(3);
    s.zscjcs = query.integer(4);
    return s;
}

// Replaces the whole row, so s must come from state() for the same day, or the other fields are
// lost.
void ChestStore::save(std::int64_t account, const ChestState& s, std::int64_t day) {
    Statement upsert(m_db,
                     "INSERT OR REPLACE INTO chests (account_id, sccjcs, day, sccjtime, zscjtime, zscjcs) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    upsert.bind(1, account).bind(2, s.sccjcs).bind(3, day).bind(4, s.sccjtime).bind(5, s.zscjtime).bind(6, s.zscjcs).run();
}

Draw ChestStore::draw(std::int64_t account, int caozuo, std::int64_t now, std::int64_t day) {
    Transaction transaction(m_db);
    ChestState s = state(account, day);
    if (caozuo == 1) {
        if (s.sccjcs < 1 || now < s.sccjtime) return {true, {}};
        --s.sccjcs;
        s.sccjtime = now + kShiCaiWait;
    } else if (caozuo == 2) {
        if (now < s.zscjtime) return {true, {}};
        s.zscjtime = now + kZhuangShiWait;
    }
    Draw result;
    if (caozuo == 1 || caozuo == 3) {
        for (int i = 0; i < kIngredientPrizes; ++i) result.prizes.push_back(pick(m_random, kShiCaiOdds));
    } else {
        const int draws = caozuo == 5 ? kTenDraws : 1;
        for (int i = 0; i < draws; ++i) {
            // Every tenth decoration draw is the special one, a lucky prize; so is an account's
            // first, the one its chest guide makes, whose road goes through the prize's card.
            const bool special = s.zscjcs % 10 == 9 || s.zscjcs == 0;
            result.prizes.push_back(pick(m_random, special ? kSpecialZhuangShiOdds : kZhuangShiOdds));
            ++s.zscjcs;
        }
        // The ten-draw brings one prize more.
        if (caozuo == 5) result.prizes.push_back(pick(m_random, kZhuangShiOdds));
    }
    save(account, s, day);
    transaction.commit();
    return result;
}

}  // namespace devserver
