/*
 * Decides what a top-up tap leads to and describes the resulting exchange as a ::Purchase, without
 * touching any player data. Callers ask the deciding function first and apply the matching
 * purchase only on Bought or Used.
 */
#include "game/offers/TopUpRules.h"

#include <algorithm>

namespace topup {

Purchase coinTopUp(int diamonds, int left) {
    // With 49 diamonds and no purchases left the answer is still the diamond offer.
    if (diamonds < kCoinPrice) return Purchase::DiamondOffer;
    return left > 0 ? Purchase::Bought : Purchase::LimitReached;
}

Purchase staminaPack(int diamonds, int left) {
    if (diamonds < kBigPackPrice) return Purchase::DiamondOffer;
    return left < 1 ? Purchase::LimitReached : Purchase::Bought;
}

::Purchase coinTopUpPurchase() {
    ::Purchase p;
    p.diamonds = kCoinPrice;
    p.limitItem = kCoinPackItem;
    p.limitUses = 1;
    p.grants.push_back({Goods::Coins, 0, kCoinAmount});
    return p;
}

::Purchase staminaPackPurchase() {
    ::Purchase p;
    p.diamonds = kBigPackPrice;
    p.limitItem = kBigPack;
    p.limitUses = 1;
    p.grants.push_back({Goods::Item, kBigPack, 1});
    return p;
}

PackUse usePack(int stamina, int held) {
    // Full stamina wins over an empty stock.
    if (stamina >= kStaminaFull) return PackUse::Full;
    return held > 0 ? PackUse::Used : PackUse::NoPack;
}

::Purchase packUsePurchase(int item) {
    ::Purchase p;
    // The amount -1 takes the pack.
    p.grants.push_back({Goods::Item, item, -1});
    p.grants.push_back({Goods::Stamina, 0, item == kBigPack ? kBigPackStamina : kSmallPackStamina});
    return p;
}

int refillSeconds(int stamina, int counted) {
    const long long left = static_cast<long long>(kStaminaFull) * kSecondsPerPoint -
                           static_cast<long long>(kSecondsPerPoint) * stamina - counted;
    // Stamina 12 with 100 seconds counted gives 18000 - 7200 - 100 = 10700; stamina 31 would give
    // -600 and is raised to 0.
    return static_cast<int>(std::clamp(left, 0LL, static_cast<long long>(kStaminaFull) * kSecondsPerPoint));
}

}  // namespace topup
