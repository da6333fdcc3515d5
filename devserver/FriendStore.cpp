/*
 * Stores friendships and friend requests in two tables and builds the profiles shown for players
 * out of accounts and player_values. A friendship is two mirrored rows, one per direction, so
 * reading one account's side needs only account_id; settleRequest writes both rows and unfriend
 * deletes both. A request starts in state 0 and leaves it through settleRequest, which acts on
 * state 0 rows alone. The profile queries share one SELECT head and one row reader, so the column
 * order ties them together.
 */
#include "devserver/FriendStore.h"

namespace devserver {
namespace {

// The primary key on the pair is what lets settleRequest insert with OR IGNORE. friend_requests
// has no such key: the same pair may have several pending rows.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS friendships (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    friend_id INTEGER NOT NULL REFERENCES accounts(id),
    since INTEGER NOT NULL,
    PRIMARY KEY (account_id, friend_id)
);
CREATE TABLE IF NOT EXISTS friend_requests (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    from_id INTEGER NOT NULL REFERENCES accounts(id),
    to_id INTEGER NOT NULL REFERENCES accounts(id),
    state INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS friend_requests_to ON friend_requests (to_id, state))";

// One uploaded number of the gamedata group for account column a.id, with its default.
std::string gamedata(const char* name, const char* fallback) {
    // Both arguments are pasted into the SQL text instead of being bound, so they must be
    // constants such as those in profileColumns. The fallback applies when the player has no such
    // row or its number is NULL.
    return std::string("COALESCE((SELECT number FROM player_values WHERE account_id = a.id AND grp = 'gamedata'"
                       " AND name = '") +
           name + "'), " + fallback + ")";
}

// The profile columns of accounts a, as readProfile reads them.
std::string profileColumns() {
    // An empty uploaded nickname is filtered out, so the username takes its place. The text ends
    // after "accounts a " with a space, ready for the caller's JOIN or WHERE.
    return "SELECT a.id, COALESCE((SELECT text FROM player_values WHERE account_id = a.id AND grp = 'gamedata'"
           " AND name = 'name' AND text <> ''), a.username), " +
           gamedata("touxiang", "1") + ", " + gamedata("level", "1") + ", " + gamedata("allstars", "0") + ", " +
           gamedata("vip_level", "0") + ", COALESCE(a.last_login, 0) FROM accounts a ";
}

Profile readProfile(const Statement& row) {
    // Indexes 0 to 6 follow the SELECT order of profileColumns, and the braces fill Profile in its
    // declaration order; change all three together.
    return {row.integer(0), row.text(1), row.integer(2), row.integer(3), row.integer(4), row.integer(5),
            row.integer(6)};
}

// Expects a query whose parameters are already bound; no rows gives an empty vector.
std::vector<Profile> readProfiles(Statement& query) {
    std::vector<Profile> profiles;
    while (query.step()) profiles.push_back(readProfile(query));
    return profiles;
}

}  // namespace

FriendStore::FriendStore(Database& db) : m_db(db) { m_db.execute(kSchema); }

std::optional<Profile> FriendStore::profile(std::int64_t account) {
    Statement query(m_db, profileColumns() + "WHERE a.id = ?1");
    if (!query.bind(1, account).step()) return std::nullopt;
    return readProfile(query);
}

std::vector<Profile> FriendStore::friends(std::int64_t account) {
    // ORDER BY 5 counts result columns from 1, so it means allstars, which readProfile reads at
    // index 4. A column inserted before it would change the sort.
    Statement query(m_db, profileColumns() +
                              "JOIN friendships f ON f.friend_id = a.id WHERE f.account_id = ?1"
                              " ORDER BY 5 DESC, a.id");
    query.bind(1, account);
    return readProfiles(query);
}

std::int64_t FriendStore::friendCount(std::int64_t account) {
    Statement query(m_db, "SELECT COUNT(*) FROM friendships WHERE account_id = ?1");
    // COUNT yields one row even for no friends, so the result of step needs no check.
    query.bind(1, account).step();
    return query.integer(0);
}

bool FriendStore::areFriends(std::int64_t a, std::int64_t b) {
    // One direction is enough to test, because both rows are written and deleted together.
    Statement query(m_db, "SELECT 1 FROM friendships WHERE account_id = ?1 AND friend_id = ?2");
    return query.bind(1, a).bind(2, b).step();
}

bool FriendStore::unfriend(std::int64_t a, std::int64_t b) {
    Statement remove(m_db,
                     "DELETE FROM friendships WHERE (account_id = ?1 AND friend_id = ?2)"
                     " OR (account_id = ?2 AND friend_id = ?1)");
    remove.bind(1, a).bind(2, b).run();
    return m_db.changes() > 0;
}

std::vector<Profile> FriendStore::strangers(std::int64_t account, int limit) {
    // Accounts that never logged in sort as 0 and so come last. friend_id is NOT NULL, which
    // matters here: a NULL in the list would make NOT IN reject all accounts.
    Statement query(m_db, profileColumns() +
                              "WHERE a.id <> ?1 AND a.id NOT IN (SELECT friend_id FROM friendships WHERE"
                              " account_id = ?1) ORDER BY COALESCE(a.last_login, 0) DESC, a.id LIMIT ?2");
    query.bind(1, account).bind(2, limit);
    return readProfiles(query);
}

void FriendStore::addRequest(std::int64_t from, std::int64_t to, std::int64_t now) {
    Statement insert(m_db, "INSERT INTO friend_requests (from_id, to_id, created_at) VALUES (?1, ?2, ?3)");
    insert.bind(1, from).bind(2, to).bind(3, now).run();
}

bool FriendStore::hasPendingRequest(std::int64_t from, std::int64_t to) {
    Statement query(m_db, "SELECT 1 FROM friend_requests WHERE from_id = ?1 AND to_id = ?2 AND state = 0");
    return query.bind(1, from).bind(2, to).step();
}

std::vector<FriendRequest> FriendStore::pendingRequests(std::int64_t to) {
    // The id order also fixes each request's position, which the mail endpoints use as its index.
    Statement query(m_db, "SELECT id, from_id FROM friend_requests WHERE to_id = ?1 AND state = 0 ORDER BY id");
    query.bind(1, to);
    std::vector<FriendRequest> requests;
    while (query.step()) requests.push_back({query.integer(0), query.integer(1)});
    return requests;
}

bool FriendStore::hasRequests(std::int64_t to) {
    Statement query(m_db, "SELECT 1 FROM friend_requests WHERE to_id = ?1 AND state = 0 LIMIT 1");
    return query.bind(1, to).step();
}

void FriendStore::settleRequest(const FriendRequest& request, std::int64_t to, int state, std::int64_t now) {
    Transaction transaction(m_db);
    // The state = 0 condition lets a request be settled once; a second call changes no row and
    // adds no friendship.
    Statement update(m_db, "UPDATE friend_requests SET state = ?1 WHERE id = ?2 AND state = 0");
    update.bind(1, state).bind(2, request.id).run();
    // Read before the next statement runs, since changes() reports on the latest one.
    const bool settled = m_db.changes() > 0;
    if (settled && state == 2) {
        // Closes what else is pending between the two, in either direction, so that no request is
        // left between friends.
        Statement others(m_db,
                         "UPDATE friend_requests SET state = 2 WHERE state = 0 AND ((from_id = ?1 AND to_id = ?2)"
                         " OR (from_id = ?2 AND to_id = ?1))");
        others.bind(1, request.from).bind(2, to).run();
        // For a request from 7 to 9 this inserts (7, 9) and (9, 7). OR IGNORE keeps an existing
        // row with its earlier since.
        for (const auto& [a, b] : {std::pair{request.from, to}, std::pair{to, request.from}}) {
            Statement insert(m_db,
                             "INSERT OR IGNORE INTO friendships (account_id, friend_id, since) VALUES (?1, ?2, ?3)");
            insert.bind(1, a).bind(2, b).bind(3, now).run();
        }
    }
    transaction.commit();
}

}  // namespace devserver
