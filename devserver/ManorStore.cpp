/*
 * Keeps a unit count and a time stamp per manor field and works out growth only when the manor is
 * read or changed. state, collect and upgrade each open a transaction, load the stored values or a
 * new manor's defaults, run grow up to now, apply their change and save. grow has to run before a
 * harvest or a level change, since it must count the elapsed time with the old capacity and
 * period. A stamp marks the start of the period still running, and view turns it into the
 * countdown.
 */
#include "devserver/ManorStore.h"

#include <algorithm>

namespace devserver {
namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS manor (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    num_level INTEGER NOT NULL,
    sudu_level INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS manor_fields (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    field INTEGER NOT NULL,
    num INTEGER NOT NULL,
    stamp INTEGER NOT NULL,
    PRIMARY KEY (account_id, field)
))";

// Field 3 refills in 120 s at speed level 1, each next field 20 s slower; each speed level
// takes a thirtieth of the first level's period off.
constexpr std::int64_t kFirstPeriod = 120;
constexpr std::int64_t kPeriodStep = 20;
// A field holds 40 units at quantity level 1 and 10 more each level.
constexpr std::int64_t kBaseCapacity = 30;
constexpr std::int64_t kCapacityStep = 10;
constexpr std::int64_t kSpeedSteps = 30;
// Units each field of a new manor holds ready: its first harvest (the manor guide's) needs no wait.
constexpr std::int64_t kFirstCrop = 1;

int idOf(std::size_t index) { return kFirstManorField + static_cast<int>(index); }

// Frontier level at which each field appears, from the first field on: the third entry keeps field
// 5 out of collect until level 15.
constexpr std::array<std::int64_t, kManorFieldCount> kShownFrom = {2, 2, 15, 6, 9, 2, 6, 9, 3, 12};

}  // namespace

std::int64_t manorCapacity(std::int64_t numLevel) { return kBaseCapacity + kCapacityStep * numLevel; }

std::int64_t manorPeriod(int id, std::int64_t suDuLevel) {
    const std::int64_t first = kFirstPeriod + kPeriodStep * (id - kFirstManorField);
    // Field 5 at speed level 4 takes 160 * 27 / 30 = 144 s; uneven results round down. Level 31
    // would give 0, by which grow divides, so kManorTopLevel must stay below it.
    return first * (kSpeedSteps + 1 - suDuLevel) / kSpeedSteps;
}

std::int64_t manorFieldShownFrom(int id) {
    if (id < kFirstManorField || id > kLastManorField) return 0;
    return kShownFrom[static_cast<std::size_t>(id - kFirstManorField)];
}

ManorStore::ManorStore(Database& db) : m_db(db) { m_db.execute(kSchema); }

ManorStore::Stored ManorStore::load(std::int64_t account, std::int64_t now) {
    Stored s;
    s.num.fill(kFirstCrop);
    s.stamp.fill(now);
    Statement levels(m_db, "SELECT num_level, sudu_level FROM manor WHERE account_id = ?1");
    if (levels.bind(1, account).step()) {
        s.numLevel = std::clamp<std::int64_t>(levels.integer(0), 1, kManorTopLevel);
        s.suDuLevel = std::clamp<std::int64_t>(levels.integer(1), 1, kManorTopLevel);
    }
    Statement fields(m_db, "SELECT field, num, stamp FROM manor_fields WHERE account_id = ?1");
    fields.bind(1, account);
    while (fields.step()) {
        const std::int64_t id = fields.integer(0);
        // The id becomes an array index below, so a row outside the range must be skipped.
        if (id < kFirstManorField || id > kLastManorField) continue;
        s.num[id - kFirstManorField] = fields.integer(1);
        s.stamp[id - kFirstManorField] = fields.integer(2);
    }
    return s;
}

void ManorStore::save(std::int64_t account, const Stored& s) {
    Statement levels(m_db, "INSERT OR REPLACE INTO manor (account_id, num_level, sudu_level) VALUES (?1, ?2, ?3)");
    levels.bind(1, account).bind(2, s.numLevel).bind(3, s.suDuLevel).run();
    for (std::size_t i = 0; i < s.num.size(); ++i) {
        Statement field(m_db,
                        "INSERT OR REPLACE INTO manor_fields (account_id, field, num, stamp) VALUES (?1, ?2, ?3, ?4)");
        field.bind(1, account).bind(2, idOf(i)).bind(3, s.num[i]).bind(4, s.stamp[i]).run();
    }
}

void ManorStore::grow(Stored& s, std::int64_t now) {
    const std::int64_t capacity = manorCapacity(s.numLevel);
    for (std::size_t i = 0; i < s.num.size(); ++i) {
        // Time spent full earns nothing: moving the stamp keeps it from being credited once a
        // harvest or a higher level makes room.
        if (s.num[i] >= capacity) {
            s.stamp[i] = now;
            continue;
        }
        const std::int64_t period = manorPeriod(idOf(i), s.suDuLevel);
        // With period 120, stamp 1000 and now 1300 this adds 2 units and moves the stamp to 1240,
        // so the 60 s left over count toward the next unit. A clock set back adds none.
        const std::int64_t periods = std::max<std::int64_t>(0, now - s.stamp[i]) / period;
        s.num[i] = std::min(capacity, s.num[i] + periods);
        s.stamp[i] = s.num[i] >= capacity ? now : s.stamp[i] + periods * period;
    }
}

ManorState ManorStore::view(const Stored& s, std::int64_t now) {
    ManorState state;
    state.numLevel = s.numLevel;
    state.suDuLevel = s.suDuLevel;
    for (std::size_t i = 0; i < s.num.size(); ++i) {
        ManorField& f = state.fields[i];
        f.num = s.num[i];
        f.nummax = manorCapacity(s.numLevel);
        f.dtimemax = manorPeriod(idOf(i), s.suDuLevel);
        // A growing field shows at least 1, since 0 is what a full one shows.
        f.dtime = f.num >= f.nummax ? 0 : std::clamp<std::int64_t>(f.dtimemax - (now - s.stamp[i]), 1, f.dtimemax);
    }
    return state;
}

ManorState ManorStore::state(std::int64_t account, std::int64_t now) {
    Transaction transaction(m_db);
    Stored s = load(account, now);
    grow(s, now);
    // Saving matters even for a plain read: a new manor's stamps would otherwise be now at each
    // load, and nothing would grow.
    save(account, s);
    transaction.commit();
    return view(s, now);
}

std::array<std::int64_t, kManorFieldCount> ManorStore::collect(
    std::int64_t account, std::int64_t now, std::int64_t level,
    const std::function<void(const std::array<std::int64_t, kManorFieldCount>&)>& credit) {
    Transaction transaction(m_db);
    Stored s = load(account, now);
    grow(s, now);
    std::array<std::int64_t, kManorFieldCount> taken{};
    const std::int64_t capacity = manorCapacity(s.numLevel);
    for (std::size_t i = 0; i < s.num.size(); ++i) {
        // A field the player cannot see yet keeps growing for the day it is shown.
        if (manorFieldShownFrom(idOf(i)) > level) continue;
        // A full field's countdown starts again now; a growing one keeps its period running.
        if (s.num[i] >= capacity) s.stamp[i] = now;
        taken[i] = s.num[i];
        s.num[i] = 0;
    }
    save(account, s);
    // Runs before the commit so that the emptied fields and what credit books in the same database
    // are committed together. It is called even when all amounts are 0.
    if (credit) credit(taken);
    transaction.commit();
    return taken;
}

bool ManorStore::upgrade(std::int64_t account, int type, std::int64_t now) {
    Transaction transaction(m_db);
    Stored s = load(account, now);
    grow(s, now);
    std::int64_t& level = type == 1 ? s.numLevel : s.suDuLevel;
    // Leaving without saving loses no growth: the stored stamps are unchanged, so the next load
    // counts it again.
    if (level >= kManorTopLevel) return false;
    ++level;
    save(account, s);
    transaction.commit();
    return true;
}

}  // namespace devserver
