// The seven-day login rewards of each account: how many of the seven daily packs it has claimed
// and whether it claimed one on the current local day.
#pragma once

#include <cstdint>

#include "devserver/Database.h"

namespace devserver {

inline constexpr std::int64_t kSevenDayPacks = 7;

struct SevenDayState {
    std::int64_t claimed = 0;
    bool claimedToday = false;
};

class SevenDayStore {
public:
    // Creates the table when missing.
    explicit SevenDayStore(Database& db);

    // The state on the given day.
    SevenDayState state(std::int64_t account, std::int64_t day);
    // Claims the day's pack; false when one was claimed that day or all seven are claimed.
    bool claim(std::int64_t account, std::int64_t day);

private:
    Database& m_db;
};

}  // namespace devserver
