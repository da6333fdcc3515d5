// The recharges of each account: the paid orders the payment side reported, each counted once
// towards the daily record, the festival record and the first-purchase bonus; the daily record
// (yuan recharged today and in all, and the state of the three daily tiers: 0 below the tier's
// amount, 1 claimable, 2 claimed; a new local day starts with nothing recharged and every tier
// at 0); the highest price the first-purchase double was paid for; whether the first-recharge
// gift went out.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "devserver/Database.h"

namespace devserver {

// Yuan recharged in one day that unlock each daily tier (as "xml/richonglibao.xml" has them).
inline constexpr std::array<std::int64_t, 3> kDailyTierNeedPay{6, 30, 98};
// Daily tier states.
inline constexpr std::int64_t kTierClaimable = 1;
inline constexpr std::int64_t kTierClaimed = 2;

// One paid order as the payment side reports it.
struct PaidOrder {
    std::string id;
    std::int64_t rmb = 0;       // yuan paid
    std::int64_t gold = 0;      // diamonds of the pack
    std::int64_t goldsong = 0;  // the pack's bonus diamonds
};

// What a reported order counts towards, once each.
enum class OrderUse { DailyRecharge, Festival, Bonus };

// How a report of an order was taken.
enum class OrderReport { New, Known, OtherAccount };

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
    // Marks a claimable tier (1..3) of the day claimed, inside the caller's Transaction (which
    // also mails the tier's pack); false when it was not claimable.
    bool claimTier(std::int64_t account, int tier, std::int64_t day);

    // Records an order the payment side reports as paid on a day; for an order of the account
    // recorded before (Known), order becomes what it was recorded with.
    OrderReport reportOrder(std::int64_t account, PaidOrder& order, std::int64_t day);
    // The oldest order of the account at rmb yuan not yet counted for use, now counted; nothing
    // when there is none.
    std::optional<PaidOrder> useOrder(std::int64_t account, std::int64_t rmb, OrderUse use);
    // Whether the account has a paid order.
    bool hasOrder(std::int64_t account);
    // The highest price the first-purchase double was paid for (0: none yet).
    std::int64_t doubled(std::int64_t account);
    void setDoubled(std::int64_t account, std::int64_t rmb);
    // Marks the first-recharge gift sent (inside the caller's Transaction, which also mails it);
    // false when it was sent before.
    bool markFirstGift(std::int64_t account);

private:
    // Writes the record of a day.
    void store(std::int64_t account, std::int64_t day, const DailyRecharge& record);

    Database& m_db;
};

}  // namespace devserver
