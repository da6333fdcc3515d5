/*
 * Keeps the player tables in SQLite and merges what devices upload with what the server changed
 * meanwhile. change adds to a stored number and books the difference under a growing id; save asks
 * changesSince for the booked differences an upload lacks, adds them to its numbers and writes the
 * result in batches. The same list and lastChange then give the device its next basis. save runs
 * its own write, while change makes two writes that need the caller's transaction around them.
 * Claims and reported diamonds have their own tables and are not booked.
 */
#include "devserver/PlayerStore.h"

#include <algorithm>

namespace devserver {
namespace {

// AUTOINCREMENT keeps SQLite from reusing an id, which the comparison with a device's rev relies
// on. All accounts share the numbering, so one account's ids have gaps. A NULL text marks a value
// as a number.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS player_values (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    grp TEXT NOT NULL,
    name TEXT NOT NULL,
    number INTEGER NOT NULL DEFAULT 0,
    text TEXT,
    PRIMARY KEY (account_id, grp, name)
);
CREATE TABLE IF NOT EXISTS player_changes (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    grp TEXT NOT NULL,
    name TEXT NOT NULL,
    delta INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS player_changes_account ON player_changes (account_id, id);
CREATE TABLE IF NOT EXISTS player_uploads (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    device INTEGER NOT NULL,
    seq INTEGER NOT NULL,
    PRIMARY KEY (account_id, device)
);
CREATE TABLE IF NOT EXISTS player_reports (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    vip_diamonds INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS player_claims (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    name TEXT NOT NULL,
    PRIMARY KEY (account_id, name)
))";

// Values stored by one statement: an upload's values go in a few statements rather than one each,
// which keeps the writer, whom every upload waits for, short.
constexpr std::size_t kRowsPerStatement = 16;
// Parameters of each row after the account, which is parameter 1 of every row.
constexpr int kRowParameters = 4;

// The statement that stores `rows` values of one account.
std::string upsertText(std::size_t rows) {
    std::string sql = "INSERT INTO player_values (account_id, grp, name, number, text) VALUES ";
    for (std::size_t row = 0; row < rows; ++row) {
        // Row 0 takes parameters 2 to 5, row 1 takes 6 to 9, and the last of 16 rows takes 62 to
        // 65. save works out the same positions when it binds, so both must change together.
        const int first = 2 + static_cast<int>(row) * kRowParameters;
        sql += row == 0 ? "(?1" : ", (?1";
        for (int p = first; p < first + kRowParameters; ++p) sql += ", ?" + std::to_string(p);
        sql += ")";
    }
    // Both columns are replaced, so a key that turns from a text into a number does not keep its
    // old text.
    return sql + " ON CONFLICT (account_id, grp, name) DO UPDATE SET number = excluded.number, text = excluded.text";
}

// The statement texts by their number of rows, 1..kRowsPerStatement.
const std::vector<std::string>& upsertTexts() {
    // Built once, on the first call. Entry 0 stays empty, since save never asks for a statement
    // without rows.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> all(kRowsPerStatement + 1);
        for (std::size_t rows = 1; rows <= kRowsPerStatement; ++rows) all[rows] = upsertText(rows);
        return all;
    }();
    return texts;
}

// Whether a change numbered id is one basis holds.
bool holds(const DeviceBasis& basis, std::int64_t id) {
    // In changesSince the query has already dropped the ids up to rev, so there only the search in
    // taken decides.
    return id <= basis.rev || std::find(basis.taken.begin(), basis.taken.end(), id) != basis.taken.end();
}

}  // namespace

PlayerStore::PlayerStore(Database& db) : m_db(db) { m_db.execute(kSchema); }

void PlayerStore::save(std::int64_t account, const std::vector<PlayerValue>& given, const DeviceBasis& basis,
                       const UploadNumber& number) {
    const std::vector<std::string>& texts = upsertTexts();
    // Uploads of many players arrive at once: they share their commits.
    m_db.write([&] {
        // The deltas go into a copy made inside the write, so the caller's list stays as the
        // device sent it.
        std::vector<PlayerValue> values = given;
        // The changes are read within the same write that stores the values, so one booked just
        // before it is not lost. Example: an upload gives 5 with rev 10 and 12 in taken; change 11
        // is -1 and change 12 is +3. Only 11 is missing, so 4 is stored. A change to a key the
        // upload leaves out needs nothing here, because change has already applied it to the
        // stored row.
        for (const ServerChange& c : changesSince(account, basis)) {
            for (PlayerValue& v : values) {
                if (!v.text && v.group == c.group && v.key == c.key) v.number += c.delta;
            }
        }
        // 35 values go in as 16, 16 and 3. An empty upload runs no statement here, but its number
        // is still recorded below.
        for (std::size_t first = 0; first < values.size(); first += kRowsPerStatement) {
            const std::size_t rows = std::min(kRowsPerStatement, values.size() - first);
            Statement upsert(m_db, texts[rows]);
            upsert.bind(1, account);
            for (std::size_t row = 0; row < rows; ++row) {
                const PlayerValue& v = values[first + row];
                const int p = 2 + static_cast<int>(row) * kRowParameters;
                upsert.bind(p, v.group).bind(p + 1, v.key).bind(p + 2, v.number);
                if (v.text) {
                    upsert.bind(p + 3, *v.text);
                } else {
                    // load tells numbers from texts by this NULL.
                    upsert.bindNull(p + 3);
                }
            }
            upsert.run();
        }
        // This leaves only the lambda; the values written above still belong to the write.
        if (number.seq == 0) return;
        // MAX keeps the mark from falling when uploads arrive out of order: with 9 stored, a late
        // 7 leaves 9.
        Statement mark(m_db,
                       "INSERT INTO player_uploads (account_id, device, seq) VALUES (?1, ?2, ?3)"
                       " ON CONFLICT (account_id, device) DO UPDATE SET seq = MAX(seq, excluded.seq)");
        mark.bind(1, account).bind(2, number.device).bind(3, number.seq).run();
    });
}

std::int64_t PlayerStore::lastUpload(std::int64_t account, std::int64_t device) {
    Statement query(m_db, "SELECT seq FROM player_uploads WHERE account_id = ?1 AND device = ?2");
    return query.bind(1, account).bind(2, device).step() ? query.integer(0) : 0;
}

std::int64_t PlayerStore::change(std::int64_t account, std::string_view group, std::string_view key,
                                 std::int64_t delta) {
    // A missing value counts as 0, so its first delta becomes the number: -2 turns a stored 5 into
    // 3, and 4 on a missing key stores 4.
    Statement add(m_db,
                  "INSERT INTO player_values (account_id, grp, name, number) VALUES (?1, ?2, ?3, ?4)"
                  " ON CONFLICT (account_id, grp, name) DO UPDATE SET number = number + excluded.number");
    add.bind(1, account).bind(2, group).bind(3, key).bind(4, delta).run();
    // Must stay the last insert before the return, because lastInsertId has to give the id of the
    // booked change and not the row of the value.
    Statement book(m_db, "INSERT INTO player_changes (account_id, grp, name, delta) VALUES (?1, ?2, ?3, ?4)");
    book.bind(1, account).bind(2, group).bind(3, key).bind(4, delta).run();
    return m_db.lastInsertId();
}

void PlayerStore::set(std::int64_t account, std::string_view group, std::string_view key, std::int64_t number) {
    // As nothing is booked, save has no delta to add for this number, and an upload that names the
    // key simply replaces it.
    Statement upsert(m_db,
                     "INSERT INTO player_values (account_id, grp, name, number) VALUES (?1, ?2, ?3, ?4)"
                     " ON CONFLICT (account_id, grp, name) DO UPDATE SET number = excluded.number");
    upsert.bind(1, account).bind(2, group).bind(3, key).bind(4, number).run();
}

std::int64_t PlayerStore::number(std::int64_t account, std::string_view group, std::string_view key) {
    Statement query(m_db, "SELECT number FROM player_values WHERE account_id = ?1 AND grp = ?2 AND name = ?3");
    return query.bind(1, account).bind(2, group).bind(3, key).step() ? query.integer(0) : 0;
}

std::vector<ServerChange> PlayerStore::changesSince(std::int64_t account, const DeviceBasis& basis) {
    Statement query(m_db,
                    "SELECT id, grp, name, delta FROM player_changes WHERE account_id = ?1 AND id > ?2 ORDER BY id");
    // Oldest first and without gaps in what is missing: with rev 10 and 12 in taken, changes 11,
    // 12 and 13 give 11 and 13.
    query.bind(1, account).bind(2, basis.rev);
    std::vector<ServerChange> changes;
    while (query.step()) {
        if (holds(basis, query.integer(0))) continue;
        changes.push_back({query.integer(0), query.text(1), query.text(2), query.integer(3)});
    }
    return changes;
}

std::int64_t PlayerStore::lastChange(std::int64_t account) {
    // An aggregate without grouping always yields one row, so the result of step needs no check.
    // COALESCE turns the NULL of an account without changes into 0, which is below every id.
    Statement query(m_db, "SELECT COALESCE(MAX(id), 0) FROM player_changes WHERE account_id = ?1");
    query.bind(1, account).step();
    return query.integer(0);
}

std::vector<PlayerValue> PlayerStore::load(std::int64_t account) {
    // Sorting by length before name puts the key "2" ahead of "10", which plain text order would
    // not.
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
    // One row is enough to answer. Rows made by change and set count like uploaded ones.
    Statement query(m_db, "SELECT 1 FROM player_values WHERE account_id = ?1 LIMIT 1");
    return !query.bind(1, account).step();
}

std::vector<OtherPlayer> PlayerStore::friendsWithStars(int level, std::int64_t account, int limit) {
    // The inner join drops friends without stars on the level, while the LEFT JOIN keeps those
    // without an avatar and lets COALESCE give them 1. The friendships table is not created by
    // this class and must exist before the statement is prepared.
    Statement query(m_db,
                    "SELECT s.account_id, COALESCE(a.number, 1) FROM friendships f"
                    " JOIN player_values s ON s.account_id = f.friend_id AND s.grp = 'guanka_xing'"
                    " AND s.name = ?1 AND s.number > 0"
                    " LEFT JOIN player_values a ON a.account_id = s.account_id AND a.grp = 'gamedata'"
                    " AND a.name = 'touxiang'"
                    " WHERE f.account_id = ?2 AND f.friend_id <> ?2"
                    " ORDER BY s.account_id LIMIT ?3");
    query.bind(1, std::to_string(level)).bind(2, account).bind(3, limit);
    std::vector<OtherPlayer> players;
    while (query.step()) players.push_back({query.integer(0), query.integer(1)});
    return players;
}

bool PlayerStore::claimOnce(std::int64_t account, std::string_view name) {
    // The primary key decides in a single statement, so no separate check can go stale between
    // reading and writing. A repeated claim is ignored and changes no row; changes must therefore
    // be read before any other write on the connection.
    Statement insert(m_db, "INSERT OR IGNORE INTO player_claims (account_id, name) VALUES (?1, ?2)");
    insert.bind(1, account).bind(2, name).run();
    return m_db.changes() > 0;
}

bool PlayerStore::claimed(std::int64_t account, std::string_view name) {
    Statement query(m_db, "SELECT 1 FROM player_claims WHERE account_id = ?1 AND name = ?2");
    return query.bind(1, account).bind(2, name).step();
}

std::int64_t PlayerStore::vipDiamonds(std::int64_t account) {
    Statement query(m_db, "SELECT vip_diamonds FROM player_reports WHERE account_id = ?1");
    return query.bind(1, account).step() ? query.integer(0) : 0;
}

void PlayerStore::setVipDiamonds(std::int64_t account, std::int64_t diamonds) {
    // The report is already a running total, so it replaces the stored one: 300 and then 500
    // leaves 500, not 800.
    Statement upsert(m_db,
                     "INSERT INTO player_reports (account_id, vip_diamonds) VALUES (?1, ?2)"
                     " ON CONFLICT (account_id) DO UPDATE SET vip_diamonds = excluded.vip_diamonds");
    upsert.bind(1, account).bind(2, diamonds).run();
}

}  // namespace devserver
