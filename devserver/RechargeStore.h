// The daily recharge record of each account: yuan recharged today and in all, and the state of
// the three daily tiers (0 below the tier's amount, 1 claimable, 2 claimed). A new local day
// starts with nothing recharged and every tier at 0.
#pragma once

#include <array>
#include <cstdint>

#include "devserver/Database.h"

namespace devserver {

// Yuan recharged in one day that unlock each daily tier.
inline constexpr std::array<std::int64_t, 3> kDailyTierNeedPay{6, 30, 68};

struct DailyRecharge {
    std::int64_t today = 0;
    std::int64_t total = 0;
    std::array<std::int64_t, 3> tiers{};
};

class RechargeStore {
public:
    // Creates the table when missing.
    explicit RechargeStore(Database& db);

    // The record as it stands on the given day.
    DailyRecharge state(std::int64_t account, std::int64_t day);
    // Adds a recharge made on the given day; tiers its day's total reaches become claimable.
    DailyRecharge add(std::int64_t account, std::int64_t yuan, std::int64_t day);

private:
    Database& m_db;
};

}  // namespace devserver
