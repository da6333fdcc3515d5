/*
 * Stores stamina gifts and system mail in SQL tables, each row starting as pending with state 0.
 * sendGift and post add rows, the pending queries read those still at 0, and settleGift or close
 * moves a row on under a state = 0 condition, so the changed-row count tells whether this call did
 * it. What a claim yielded is kept in separate tables under the mail's id and read back by
 * claimChange and packClaim. No transaction is opened here, so a caller must supply one to close a
 * mail and record its claim together.
 */
#include "devserver/MailStore.h"

#include <algorithm>

namespace devserver {
namespace {

// The UNIQUE triple allows one gift per sender, receiver and day; system_mail has no such limit,
// so a caller wanting one mail a day asks postedToday first. Both indexes start with the receiver
// and then the state, as the pending queries filter.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS stamina_gifts (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    from_id INTEGER NOT NULL REFERENCES accounts(id),
    to_id INTEGER NOT NULL REFERENCES accounts(id),
    day INTEGER NOT NULL,
    state INTEGER NOT NULL DEFAULT 0,
    UNIQUE (from_id, to_id, day)
);
CREATE TABLE IF NOT EXISTS system_mail (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    from_id INTEGER NOT NULL DEFAULT 0,
    name TEXT NOT NULL,
    word TEXT NOT NULL DEFAULT '',
    reward_id INTEGER NOT NULL DEFAULT 0,
    num INTEGER NOT NULL DEFAULT 1,
    type TEXT NOT NULL DEFAULT '',
    libaoname TEXT NOT NULL DEFAULT '',
    state INTEGER NOT NULL DEFAULT 0,
    day INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS mail_claims (
    mail_id INTEGER PRIMARY KEY REFERENCES system_mail(id),
    change_id INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS mail_pack_claims (
    mail_id INTEGER PRIMARY KEY REFERENCES system_mail(id),
    content TEXT NOT NULL,
    changes TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS stamina_gifts_to ON stamina_gifts (to_id, state);
CREATE INDEX IF NOT EXISTS system_mail_to ON system_mail (account_id, state))";

}  // namespace

MailStore::MailStore(Database& db) : m_db(db) { m_db.execute(kSchema); }

bool MailStore::sendGift(std::int64_t from, std::int64_t to, std::int64_t day) {
    // A repeat of the same triple is ignored instead of failing, which leaves the change count at
    // 0. A gift from 1 to 2 on day 5 succeeds once; one from 2 to 1 that day is separate.
    Statement insert(m_db, "INSERT OR IGNORE INTO stamina_gifts (from_id, to_id, day) VALUES (?1, ?2, ?3)");
    insert.bind(1, from).bind(2, to).bind(3, day).run();
    return m_db.changes() > 0;
}

bool MailStore::sentGift(std::int64_t from, std::int64_t to, std::int64_t day) {
    // The state is not tested, so a gift already accepted or ignored still counts.
    Statement query(m_db, "SELECT 1 FROM stamina_gifts WHERE from_id = ?1 AND to_id = ?2 AND day = ?3");
    return query.bind(1, from).bind(2, to).bind(3, day).step();
}

std::vector<StaminaGift> MailStore::pendingGifts(std::int64_t to) {
    Statement query(m_db, "SELECT id, from_id FROM stamina_gifts WHERE to_id = ?1 AND state = 0 ORDER BY id");
    query.bind(1, to);
    std::vector<StaminaGift> gifts;
    while (query.step()) gifts.push_back({query.integer(0), query.integer(1)});
    return gifts;
}

bool MailStore::settleGift(std::int64_t id, int state) {
    // The new state must not be 0, or the gift stays pending and can be settled again.
    Statement update(m_db, "UPDATE stamina_gifts SET state = ?1 WHERE id = ?2 AND state = 0");
    update.bind(1, state).bind(2, id).run();
    return m_db.changes() > 0;
}

void MailStore::post(std::int64_t to, const SystemMail& mail, std::int64_t day) {
    // mail.id and mail.state are not stored: the database numbers the row and the default state
    // makes it pending, even for a copy of a claimed mail.
    Statement insert(m_db,
                     "INSERT INTO system_mail (account_id, from_id, name, word, reward_id, num, type, libaoname, day)"
                     " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    insert.bind(1, to).bind(2, mail.from).bind(3, mail.name).bind(4, mail.word).bind(5, mail.reward);
    insert.bind(6, mail.count).bind(7, mail.type).bind(8, mail.packName).bind(9, day).run();
}

bool MailStore::postedToday(std::int64_t to, std::int64_t reward, std::int64_t day) {
    Statement query(m_db, "SELECT 1 FROM system_mail WHERE account_id = ?1 AND reward_id = ?2 AND day = ?3");
    return query.bind(1, to).bind(2, reward).bind(3, day).step();
}

std::vector<SystemMail> MailStore::pendingMail(std::int64_t to) {
    Statement query(m_db,
                    "SELECT id, from_id, name, word, reward_id, num, type, libaoname FROM system_mail"
                    " WHERE account_id = ?1 AND state = 0 ORDER BY id");
    query.bind(1, to);
    std::vector<SystemMail> mails;
    while (query.step()) {
        // Values go to SystemMail by position, so the SELECT must keep the struct's field order;
        // state stays at its default 0, which the query guarantees.
        mails.push_back({query.integer(0), query.integer(1), query.text(2), query.text(3), query.integer(4),
                         query.integer(5), query.text(6), query.text(7)});
    }
    return mails;
}

bool MailStore::close(std::int64_t id) {
    // An unknown id also gives false. The owner is not compared here, only in find.
    Statement update(m_db, "UPDATE system_mail SET state = ?1 WHERE id = ?2 AND state = 0");
    update.bind(1, kClaimed).bind(2, id).run();
    return m_db.changes() > 0;
}

std::optional<SystemMail> MailStore::find(std::int64_t to, std::int64_t id) {
    Statement query(m_db,
                    "SELECT id, from_id, name, word, reward_id, num, type, libaoname, state FROM system_mail"
                    " WHERE account_id = ?1 AND id = ?2");
    if (!query.bind(1, to).bind(2, id).step()) return std::nullopt;
    return SystemMail{query.integer(0), query.integer(1), query.text(2), query.text(3), query.integer(4),
                      query.integer(5), query.text(6), query.text(7), static_cast<int>(query.integer(8))};
}

void MailStore::recordClaim(std::int64_t id, std::int64_t change) {
    Statement insert(m_db, "INSERT OR REPLACE INTO mail_claims (mail_id, change_id) VALUES (?1, ?2)");
    insert.bind(1, id).bind(2, change).run();
}

std::int64_t MailStore::claimChange(std::int64_t id) {
    Statement query(m_db, "SELECT change_id FROM mail_claims WHERE mail_id = ?1");
    return query.bind(1, id).step() ? query.integer(0) : 0;
}

void MailStore::recordPackClaim(std::int64_t id, const PackClaim& claim) {
    std::string changes;
    for (const std::int64_t change : claim.changes) changes += (changes.empty() ? "" : ",") + std::to_string(change);
    Statement insert(m_db, "INSERT OR REPLACE INTO mail_pack_claims (mail_id, content, changes) VALUES (?1, ?2, ?3)");
    insert.bind(1, id).bind(2, claim.content).bind(3, changes).run();
}

std::optional<PackClaim> MailStore::packClaim(std::int64_t id) {
    Statement query(m_db, "SELECT content, changes FROM mail_pack_claims WHERE mail_id = ?1");
    if (!query.bind(1, id).step()) return std::nullopt;
    PackClaim claim{query.text(0), {}};
    const std::string changes = query.text(1);
    // For "12,15" the first comma is at 2, giving 12, and at moves to 3; no further comma is
    // found, so end becomes the size 5, giving 15. An empty list was stored as empty text and
    // skips the loop.
    for (std::size_t at = 0; at < changes.size();) {
        const std::size_t end = std::min(changes.find(',', at), changes.size());
        claim.changes.push_back(std::stoll(changes.substr(at, end - at)));
        at = end + 1;
    }
    return claim;
}

bool MailStore::hasPending(std::int64_t to) {
    // The two EXISTS give one row for any account, so the result of step needs no check.
    Statement query(m_db,
                    "SELECT EXISTS (SELECT 1 FROM system_mail WHERE account_id = ?1 AND state = 0)"
                    " OR EXISTS (SELECT 1 FROM stamina_gifts WHERE to_id = ?1 AND state = 0)");
    query.bind(1, to).step();
    return query.integer(0) != 0;
}

}  // namespace devserver
