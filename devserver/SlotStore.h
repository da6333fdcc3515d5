// The slot machine of each account, kept by the server: the plays made on the current day and
// the prize of each play, drawn from that play's odds.
#pragma once

#include <cstdint>
#include <optional>

#include "devserver/Database.h"
#include "devserver/Random.h"

namespace devserver {

// Plays a day.
inline constexpr std::int64_t kSlotPlaysPerDay = 5;

class SlotStore {
public:
    // Creates the table when missing.
    SlotStore(Database& db, Random& random);

    // The plays made on day (0 on a new day).
    std::int64_t plays(std::int64_t account, std::int64_t day);
    // Makes the next play of the day and returns its prize; none when the day's plays are used.
    std::optional<std::int64_t> play(std::int64_t account, std::int64_t day);
    // The prize of play n (1 to 5) for the draw r (0 to 99): the first prize whose running sum
    // of odds exceeds r, 0 when none does.
    static std::int64_t prize(std::int64_t n, int r);

private:
    Database& m_db;
    Random& m_random;
};

}  // namespace devserver
