#include "devserver/AccountStore.h"

#include "devserver/Password.h"

#include <mutex>
#include <stdexcept>

namespace devserver {
namespace {

// SQLite lets a UNIQUE column hold many NULLs, so guest_uuid allows one guest per install number
// and any number of accounts without one. The iteration count is stored per row, so hashes made
// under an earlier setting can still be verified.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    username TEXT NOT NULL UNIQUE,
    password_salt BLOB NOT NULL,
    password_hash BLOB NOT NULL,
    password_iterations INTEGER NOT NULL,
    mail TEXT NOT NULL DEFAULT '',
    guest_uuid INTEGER UNIQUE,
    login_uuid INTEGER,
    created_at INTEGER NOT NULL,
    last_login INTEGER
))";

// Keys the server makes once and keeps: "guest" derives the guest passwords.
constexpr const char* kKeySchema = R"(
CREATE TABLE IF NOT EXISTS server_keys (
    name TEXT PRIMARY KEY,
    value TEXT NOT NULL
))";

// One of 62 characters carries about 5.95 bits: 43 of them give just over 256, while 42 would give
// about 250.
constexpr std::size_t kGuestKeyLength = 43;  // 256 bits over 62 characters

// The accounts of players who log in through a channel's SDK, by channel and the user's id there.
constexpr const char* kChannelSchema = R"(
CREATE TABLE IF NOT EXISTS channel_accounts (
    channel TEXT NOT NULL,
    channel_user TEXT NOT NULL,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    PRIMARY KEY (channel, channel_user)
))";

// readAccount reads these columns by position, so the two must change together. The trailing space
// lets a WHERE clause be appended.
constexpr const char* kColumns = "SELECT id, username, created_at, login_uuid FROM accounts ";

// Names end in 8 random digits, 100 million possibilities per prefix, so running out of tries
// means that the names are nearly used up or that inserts fail for another reason.
constexpr int kGuestNameTries = 20;
constexpr std::size_t kGuestPasswordLength = 10;

Account readAccount(const Statement& row) {
    Account account;
    account.id = row.integer(0);
    account.username = row.text(1);
    account.createdAt = row.integer(2);
    if (!row.isNull(3)) account.loginUuid = row.integer(3);
    return account;
}

// The callers search by a unique column, so there is at most one row to read.
std::optional<Account> firstAccount(Statement& query) {
    if (!query.step()) return std::nullopt;
    return readAccount(query);
}

}  // namespace

AccountStore::AccountStore(Database& db, int passwordIterations) : m_db(db), m_iterations(passwordIterations) {
    m_db.execute(kSchema);
    m_db.execute(kKeySchema);
    // A new random key is made at every start, but the insert is ignored when one is already
    // stored. The key is therefore read back below: using the fresh one would change every guest's
    // password at each restart.
    Statement create(m_db, "INSERT OR IGNORE INTO server_keys (name, value) VALUES ('guest', ?1)");
    create.bind(1, randomText(kGuestKeyLength, kLettersAndDigits)).run();
    Statement read(m_db, "SELECT value FROM server_keys WHERE name = 'guest'");
    if (!read.step()) throw std::runtime_error("no guest key");
    m_guestKey = read.text(0);
    m_db.execute(kChannelSchema);
}

Account AccountStore::channelLogin(std::string_view channel, std::string_view channelUser, std::int64_t uuid,
                                   std::int64_t now) {
    std::optional<std::int64_t> id = channelAccount(channel, channelUser);
    if (!id) {
        // The account is never logged in to by password: it gets one nobody knows. It is hashed
        // before the write transaction, which holds every other writer while it lasts.
        const PasswordHash hash = hashPassword(randomText(kGuestPasswordLength, kLettersAndDigits), m_iterations);
        Transaction transaction(m_db);
        // A login of the same user on another worker may have made the account meanwhile.
        id = channelAccount(channel, channelUser);
        for (int i = 0; i < kGuestNameTries && !id; ++i) {
            id = insert("qd" + randomText(8, kDigits), hash, "", std::nullopt, now);
            if (id) {
                Statement link(m_db, "INSERT INTO channel_accounts (channel, channel_user, account_id) VALUES (?1, ?2, ?3)");
                link.bind(1, channel).bind(2, channelUser).bind(3, *id).run();
            }
        }
        if (!id) throw std::runtime_error("no free channel account name");
        recordLogin(*id, uuid, now);
        transaction.commit();
    } else {
        recordLogin(*id, uuid, now);
    }
    return *find(*id);
}

std::optional<std::int64_t> AccountStore::channelAccount(std::string_view channel, std::string_view channelUser) {
    Statement query(m_db, "SELECT account_id FROM channel_accounts WHERE channel = ?1 AND channel_user = ?2");
    if (!query.bind(1, channel).bind(2, channelUser).step()) return std::nullopt;
    return query.integer(0);
}

std::optional<Account> AccountStore::find(std::int64_t id) {
    Statement query(m_db, std::string(kColumns) + "WHERE id = ?1");
    return firstAccount(query.bind(1, id));
}

std::optional<Account> AccountStore::findGuest(std::int64_t uuid) {
    Statement query(m_db, std::string(kColumns) + "WHERE guest_uuid = ?1");
    return firstAccount(query.bind(1, uuid));
}

// OR IGNORE skips the row on any uniqueness conflict, be it the username or the guest's install
// number. The caller can't tell the two apart from the empty result.
std::optional<std::int64_t> AccountStore::insert(std::string_view username, const PasswordHash& hash,
                                                 std::string_view mail, std::optional<std::int64_t> guestUuid,
                                                 std::int64_t now) {
    Statement insert(m_db,
                     "INSERT OR IGNORE INTO accounts (username, password_salt, password_hash, password_iterations,"
                     " mail, guest_uuid, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    insert.bind(1, username).bindBlob(2, hash.salt).bindBlob(3, hash.hash).bind(4, hash.iterations).bind(5, mail);
    if (guestUuid) {
        insert.bind(6, *guestUuid);
    } else {
        insert.bindNull(6);
    }
    insert.bind(7, now).run();
    // This check has to come first: after an ignored insert, the last insert id still belongs to
    // an earlier row.
    if (m_db.changes() == 0) return std::nullopt;
    return m_db.lastInsertId();
}

std::optional<Account> AccountStore::create(std::string_view username, std::string_view password,
                                            std::string_view mail, std::int64_t now) {
    // The unique column decides whether the name is free. Two registrations of one name at the
    // same moment can't both succeed, which a lookup before the insert would not ensure.
    const auto id = insert(username, hashPassword(password, m_iterations), mail, std::nullopt, now);
    if (!id) return std::nullopt;
    return find(*id);
}

LoginResult AccountStore::login(std::string_view username, std::string_view password, std::int64_t uuid,
                                std::int64_t now) {
    std::int64_t id = 0;
    PasswordHash stored;
    {
        // The query ends before the hash and the write: a read left open would keep a snapshot
        // that another login's write makes stale, and the write on it would fail at once with
        // "database is locked" (no busy wait helps then).
        Statement query(m_db,
                        "SELECT id, password_salt, password_hash, password_iterations FROM accounts WHERE username = ?1");
        if (!query.bind(1, username).step()) return {LoginOutcome::unknownAccount, {}};
        id = query.integer(0);
        stored = {query.blob(1), query.blob(2), static_cast<int>(query.integer(3))};
    }
    if (!verifyPassword(password, stored)) return {LoginOutcome::wrongPassword, {}};
    // Reached only with the right password, so a failed login leaves the stored install number and
    // time as they were.
    recordLogin(id, uuid, now);
    return {LoginOutcome::success, *find(id)};
}

GuestLogin AccountStore::guestLogin(std::int64_t uuid, std::int64_t now) {
    const std::string password = guestPassword(uuid);
    std::optional<Account> guest = findGuest(uuid);
    if (guest) {
        // A guest made before passwords were derived keeps a random one until its next login.
        if (!matches(guest->id, password)) setPassword(guest->id, password);
    } else {
        const PasswordHash hash = hashPassword(password, m_iterations);
        // Logins of one install at the same moment on several workers: one makes the guest, the
        // others find it (the hash is taken outside the lock).
        static std::mutex creating;
        const std::lock_guard<std::mutex> lock(creating);
        // Looked up again under the lock, since another worker may have made the guest after the
        // first lookup. The mutex only covers this process; between processes the unique
        // guest_uuid does the job, and the loop then finds the other's guest.
        guest = findGuest(uuid);
        for (int i = 0; i < kGuestNameTries && !guest; ++i) {
            const auto id = insert("yk" + randomText(8, kDigits), hash, "", uuid, now);
            // Nothing inserted: the name is taken, or a login of the same install made the guest meanwhile.
            guest = id ? find(*id) : findGuest(uuid);
        }
        if (!guest) throw std::runtime_error("no free guest name");
    }
    recordLogin(guest->id, uuid, now);
    return {*find(guest->id), password};
}

// The same key and install number give the same text each time; install 7 derives from "guest
// password 7". With another key, phrase or length, matches would fail at a guest's next login and
// guestLogin would store the new password.
std::string AccountStore::guestPassword(std::int64_t uuid) const {
    return derivedText(m_guestKey, "guest password " + std::to_string(uuid), kGuestPasswordLength, kLettersAndDigits);
}

// Also false when no account has this id. The inner block ends the read before the slow hash and
// before the write of setPassword that may follow.
bool AccountStore::matches(std::int64_t id, std::string_view password) {
    PasswordHash stored;
    {
        Statement query(m_db, "SELECT password_salt, password_hash, password_iterations FROM accounts WHERE id = ?1");
        if (!query.bind(1, id).step()) return false;
        stored = {query.blob(0), query.blob(1), static_cast<int>(query.integer(2))};
    }
    return verifyPassword(password, stored);
}

void AccountStore::setPassword(std::int64_t id, std::string_view password) {
    const PasswordHash hash = hashPassword(password, m_iterations);
    // Salt, hash and iteration count are replaced in one statement, because a hash can only be
    // verified with the salt and count it was made with.
    Statement update(m_db,
                     "UPDATE accounts SET password_salt = ?1, password_hash = ?2, password_iterations = ?3"
                     " WHERE id = ?4");
    update.bindBlob(1, hash.salt).bindBlob(2, hash.hash).bind(3, hash.iterations).bind(4, id).run();
}

// An id without an account changes no row, and this is not reported.
void AccountStore::recordLogin(std::int64_t id, std::int64_t uuid, std::int64_t now) {
    Statement update(m_db, "UPDATE accounts SET login_uuid = ?1, last_login = ?2 WHERE id = ?3");
    update.bind(1, uuid).bind(2, now).bind(3, id).run();
}

}  // namespace devserver
