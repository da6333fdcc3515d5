#include "devserver/PlayerStore.h"

namespace devserver {
namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS player_values (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    grp TEXT NOT NULL,
    name TEXT NOT NULL,
    number INTEGER NOT NULL DEFAULT 0,
    text TEXT,
    PRIMARY KEY (account_id, grp, name)
);
CREATE TABLE IF NOT EXISTS player_reports (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    vip_diamonds INTEGER NOT NULL DEFAULT 0
))";

}  // namespace

PlayerStore::PlayerStore(Database& db) : m_db(db) { m_db.execute(kSchema); }

void PlayerStore::save(std::int64_t account, const std::vector<PlayerValue>& values) {
    // Uploads of many players arrive at once: they share their commits.
    m_db.write([&] {
        for (const PlayerValue& v : values) {
            Statement upsert(m_db,
                             "INSERT INTO player_values (account_id, grp, name, number, text) VALUES (?1, ?2, ?3, ?4, ?5)"
                             " ON CONFLICT (account_id, grp, name) DO UPDATE SET number = excluded.number,"
                             " text = excluded.text");
            upsert.bind(1, account).bind(2, v.group).bind(3, v.key).bind(4, v.number);
            if (v.text) {
                upsert.bind(5, *v.text);
            } else {
                upsert.bindNull(5);
            }
            upsert.run();
        }
    });
}

std::vector<PlayerValue> PlayerStore::load(std::int64_t account) {
    Statement query(m_db,
                    "SELECT grp, name, number, text FROM player_values WHERE account_id = ?1"
                    " ORDER BY grp, length(name), name");
    query.bind(1, account);
    std::vector<PlayerValue> values;
    while (query.step()) {
        PlayerValue v{query.text(0), query.text(1), query.integer(2), std::nullopt};
        if (!query.isNull(3)) v.text = query.text(3);
        values.push_back(std::move(v));
    }
    return values;
}

bool PlayerStore::isEmpty(std::int64_t account) {
    Statement query(m_db, "SELECT 1 FROM player_values WHERE account_id = ?1 LIMIT 1");
    return !query.bind(1, account).step();
}

std::vector<OtherPlayer> PlayerStore::playersWithStars(int level, std::int64_t excluded, int limit) {
    Statement query(m_db,
                    "SELECT s.account_id, COALESCE(a.number, 1) FROM player_values s"
                    " LEFT JOIN player_values a ON a.account_id = s.account_id AND a.grp = 'gamedata'"
                    " AND a.name = 'touxiang'"
                    " WHERE s.grp = 'guanka_xing' AND s.name = ?1 AND s.number > 0 AND s.account_id <> ?2"
                    " ORDER BY s.account_id LIMIT ?3");
    query.bind(1, std::to_string(level)).bind(2, excluded).bind(3, limit);
    std::vector<OtherPlayer> players;
    while (query.step()) players.push_back({query.integer(0), query.integer(1)});
    return players;
}

std::int64_t PlayerStore::vipDiamonds(std::int64_t account) {
    Statement query(m_db, "SELECT vip_diamonds FROM player_reports WHERE account_id = ?1");
    return query.bind(1, account).step() ? query.integer(0) : 0;
}

void PlayerStore::setVipDiamonds(std::int64_t account, std::int64_t diamonds) {
    Statement upsert(m_db,
                     "INSERT INTO player_reports (account_id, vip_diamonds) VALUES (?1, ?2)"
                     " ON CONFLICT (account_id) DO UPDATE SET vip_diamonds = excluded.vip_diamonds");
    upsert.bind(1, account).bind(2, diamonds).run();
}

}  // namespace devserver
