/*
 * Keeps one login token per account. open() returns a fresh random token and stores only its
 * digest; account() digests the token it is given and looks for that row, so the token itself
 * can't be read back.
 */
#include "devserver/SessionStore.h"

#include "devserver/Password.h"

namespace devserver {
namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS sessions (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    token_digest BLOB NOT NULL UNIQUE,
    created_at INTEGER NOT NULL
))";

constexpr std::size_t kTokenLength = 32;

}  // namespace

SessionStore::SessionStore(Database& db) : m_db(db) { m_db.execute(kSchema); }

std::string SessionStore::open(std::int64_t account, std::int64_t now) {
    const std::string token = randomText(kTokenLength, kHexDigits);
    // With account_id as primary key, this replaces the account's old row, which ends its earlier
    // token.
    Statement replace(m_db, "INSERT OR REPLACE INTO sessions (account_id, token_digest, created_at) VALUES (?1, ?2, ?3)");
    replace.bind(1, account).bindBlob(2, tokenDigest(token)).bind(3, now).run();
    return token;
}

std::optional<std::int64_t> SessionStore::account(std::string_view token) {
    Statement query(m_db, "SELECT account_id FROM sessions WHERE token_digest = ?1");
    if (!query.bindBlob(1, tokenDigest(token)).step()) return std::nullopt;
    return query.integer(0);
}

}  // namespace devserver
