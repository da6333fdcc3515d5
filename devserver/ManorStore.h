// The manor of each account, kept by the server: the capacity and speed levels and, per field
// (ingredients 3 to 12), the ready units and the time its current period began. Growth is
// worked out from the clock whenever the manor is read, so the device only counts down
// between answers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "devserver/Database.h"

namespace devserver {

inline constexpr int kFirstManorField = 3;
inline constexpr int kLastManorField = 12;
inline constexpr int kManorFieldCount = kLastManorField - kFirstManorField + 1;
inline constexpr std::int64_t kManorTopLevel = 15;

// One field as the game reads it.
struct ManorField {
    std::int64_t num = 0;       // ready units
    std::int64_t nummax = 0;    // capacity
    std::int64_t dtime = 0;     // seconds to the next unit (0 when full)
    std::int64_t dtimemax = 0;  // refill period
};

struct ManorState {
    std::int64_t numLevel = 1;
    std::int64_t suDuLevel = 1;
    std::array<ManorField, kManorFieldCount> fields{};  // ingredient kFirstManorField + index
};

// The capacity of a field at a quantity level, and its period at a speed level (the game's
// tables "xml/shoucaishu.xml" and "xml/shoucaisudu.xml" hold the same numbers).
std::int64_t manorCapacity(std::int64_t numLevel);
std::int64_t manorPeriod(int id, std::int64_t suDuLevel);
// The highest unlocked level from which a field is shown and yields (the game's
// "xml/shoucaikaiqi.xml").
std::int64_t manorFieldShownFrom(int id);

class ManorStore {
public:
    // Creates the tables when missing.
    explicit ManorStore(Database& db);

    // The manor grown up to now (a new account's starts at levels 1 with its first crop ready).
    ManorState state(std::int64_t account, std::int64_t now);
    // Empties every field shown from the highest unlocked level `level` on; the amounts taken per
    // field, in field order (all 0: nothing taken). credit runs with them inside the same
    // transaction, before it commits.
    std::array<std::int64_t, kManorFieldCount> collect(
        std::int64_t account, std::int64_t now, std::int64_t level,
        const std::function<void(const std::array<std::int64_t, kManorFieldCount>&)>& credit);
    // Raises the quantity (type 1) or speed (type 2) level by one; false at the top level.
    bool upgrade(std::int64_t account, int type, std::int64_t now);

private:
    struct Stored {
        std::int64_t numLevel = 1;
        std::int64_t suDuLevel = 1;
        std::array<std::int64_t, kManorFieldCount> num{};
        std::array<std::int64_t, kManorFieldCount> stamp{};
    };
    Stored load(std::int64_t account, std::int64_t now);
    void save(std::int64_t account, const Stored& s);
    static void grow(Stored& s, std::int64_t now);
    static ManorState view(const Stored& s, std::int64_t now);

    Database& m_db;
};

}  // namespace devserver
