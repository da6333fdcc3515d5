// The player model's rules as plain functions of its values: stamina under the cap, money
// floors, kitchenware quality, the reward-id space, decoration time and expiry, the order of
// owned decorations, VIP levels by cumulative diamonds, and the time formats.
#pragma once

#include <string>
#include <vector>

#include "game/shell/UserDataRecords.h"

namespace userrules {

inline constexpr int kTiliMax = 30;
inline constexpr int kTiliPeriod = 600;  // game-clock seconds per regenerated stamina point

// Stamina after adding delta to old, and whether the regeneration stamp starts now (stamina
// first dropped below the cap).
struct TiliChange {
    int tili = 0;
    bool startStamp = false;
};
TiliChange tiliAfter(int old, int delta);

// value + delta, never below 0 and never past the int range.
int addFloored(int value, int delta);
// value + delta, kept within the int range.
int addSaturated(int value, int delta);

// Quality 0 to 4 of kitchenware from its level.
int daoJuPinZhi(int level);

// What a reward id grants.
enum class RewardKind { Nothing, Decoration, Ingredient, Coins, Diamonds, Item };
struct Reward {
    RewardKind kind = RewardKind::Nothing;
    int target = 0;  // the decoration, ingredient or item id
};
Reward rewardFor(int id);

// Seconds of use left of a decoration at game time now (0 when it is not running).
int zhuangshiTimeLeft(const zhuangshiData& z, int now);
// Whether a decoration's time is up at game time now (expired ones included).
bool zhuangshiExpired(const zhuangshiData& z, int now);
// Orders owned decorations: not started first, then started ones by start time, expired last;
// equal ones keep their order.
void sortOwned(std::vector<zhuangshiData>& owned);

// The VIP level that a cumulative diamond total reaches (rows in file order), or -1 below the
// first row's threshold.
int vipLevelForTotal(const std::vector<VIPData>& rows, int total);


// The customer interval lo + (r mod |k|) / 10 with k = (hi - lo) in tenths; lo when k is 0.
float chuXianShiJian(float lo, float hi, long r);

}  // namespace userrules
