/*
 * Computes the player model's rules from the arguments alone: stamina changes, bounded sums,
 * reward ids, decoration time, VIP levels and arrival times. Nothing here reads the clock or the
 * store, so callers pass in the time or random number and save the result themselves. The
 * decoration functions share one reading of huodeState, in which 0, 1 and 2 are states and other
 * values are start times; a change to it must reach all of them.
 */
#include "game/shell/UserRules.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace userrules {

TiliChange tiliAfter(int old, int delta) {
    TiliChange change{old, false};
    // At or above the maximum a gain is dropped but a cost still applies. A gain from below may
    // end above the maximum.
    if (delta <= 0 || old < kTiliMax) change.tili = addSaturated(old, delta);
    if (change.tili < 0) change.tili = 5;
    // Only the drop from full to below full asks for a new stamp; restamping on later costs would
    // discard regeneration time already elapsed.
    change.startStamp = change.tili < kTiliMax && old >= kTiliMax;
    return change;
}

int addSaturated(int value, int delta) {
    const long long sum = static_cast<long long>(value) + delta;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

int addFloored(int value, int delta) { return std::max(addSaturated(value, delta), 0); }

int daoJuPinZhi(int level) {
    if (level <= 0) return 0;
    // Without this cap level 20 would give 5; levels 15 to 19 already give 4.
    if (level >= 20) return 4;
    return level / 5 + 1;
}

// Decorations keep their full id, which the table lookup expects, while ingredient 1003 becomes 3.
Reward rewardFor(int id) {
    if (id >= 2001 && id <= 5000) return {RewardKind::Decoration, id};
    if (id >= 1001 && id <= 2000) return {RewardKind::Ingredient, id - 1000};
    if (id == 9) return {RewardKind::Coins, 0};
    if (id == 10) return {RewardKind::Diamonds, 0};
    if (id >= 1 && id <= 7) return {RewardKind::Item, id};
    return {};
}

int zhuangshiTimeLeft(const zhuangshiData& z, int now) {
    if (z.huodeState == 1) return z.shengyuTime;
    if (z.huodeState == 0 || z.huodeState == 2) return 0;
    // Started at 1000 with 500 seconds, at 1200 there are 300 left.
    const long long left = static_cast<long long>(z.shengyuTime) + z.huodeState - now;
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

bool zhuangshiExpired(const zhuangshiData& z, int now) {
    if (z.huodeState == 0 || z.huodeState == 1) return false;
    if (z.huodeState == 2) return true;
    // The exact end counts as expired, agreeing with a time left of 0.
    return static_cast<long long>(now) - z.huodeState >= z.shengyuTime;
}

void sortOwned(std::vector<zhuangshiData>& owned) {
    // Rank: 0 not started, 1 started (then by start time), 2 expired.
    const auto rank = [](const zhuangshiData& z) {
        if (z.huodeState == 1) return 0;
        return z.huodeState == 2 ? 2 : 1;
    };
    std::stable_sort(owned.begin(), owned.end(), [&](const zhuangshiData& a, const zhuangshiData& b) {
        const int ra = rank(a);
        const int rb = rank(b);
        if (ra != rb) return ra < rb;
        return ra == 1 && a.huodeState < b.huodeState;
    });
}

// Rows must ascend by czzhuanshi. With thresholds 10, 50 and 100, a total of 60 gives the second
// row's level; 5 gives -1, which never raises a level in jileizuanshi.
int vipLevelForTotal(const std::vector<VIPData>& rows, int total) {
    if (rows.empty()) return -1;
    if (total >= rows.back().czzhuanshi) return rows.back().viplevel;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i].czzhuanshi <= total && total < rows[i + 1].czzhuanshi) return rows[i].viplevel;
    }
    return -1;
}

float chuXianShiJian(float lo, float hi, long r) {
    const float span = hi * 10.0f - lo * 10.0f;
    // Written as a negation so that NaN also returns lo, before the cast to int.
    if (!(std::abs(span) < static_cast<float>(INT_MAX))) return lo;
    const int k = std::abs(static_cast<int>(span));
    if (k == 0) return lo;
    // Steps are tenths and hi is left out: 2.0 to 3.5 gives k = 15, so results run from 2.0 to
    // 3.4.
    return lo + static_cast<float>(std::labs(r) % k) / 10.0f;
}

}  // namespace userrules
