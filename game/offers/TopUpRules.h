// The rules of the coin and stamina top-ups, apart from their screens: what a tap on a purchase
// or on a stamina pack does for given diamonds, counts and stamina, and the time until stamina
// is full.
#pragma once

#include "game/shell/Purchase.h"

namespace topup {

// The coin top-up: 50 diamonds for 80000 coins, a limited number of times a day (the coin
// pack's daily count, kCoinPackItem).
constexpr int kCoinPrice = 50;
constexpr int kCoinAmount = 80000;
// The big stamina pack (item 5, +30) costs 30 diamonds, a limited number a day (its daily count);
// the small one (item 6) gives 1.
constexpr int kBigPack = kStaminaPackItem;
constexpr int kSmallPack = 6;
constexpr int kBigPackPrice = 30;
constexpr int kBigPackStamina = 30;
constexpr int kSmallPackStamina = 1;
// Stamina cap and the seconds of game clock per regenerated point.
constexpr int kStaminaFull = 30;
constexpr int kSecondsPerPoint = 600;

// What a purchase tap leads to.
enum class Purchase {
    DiamondOffer,  // too few diamonds: the diamond offer opens
    LimitReached,  // no purchase left today
    Bought,        // charge and credit now
};

// A coin top-up with these diamonds and purchases left today (diamonds are checked first).
Purchase coinTopUp(int diamonds, int left);
// A big stamina pack bought with these diamonds and purchases left today.
Purchase staminaPack(int diamonds, int left);

// The purchases a Bought tap makes: one of the day's count, the price and the goods.
::Purchase coinTopUpPurchase();
::Purchase staminaPackPurchase();

// What a tap on "use a stamina pack" leads to.
enum class PackUse {
    Full,     // stamina is full: the bubble says so, nothing is taken
    NoPack,   // none held: nothing happens
    Used,     // one pack is taken and its stamina credited
};

// Using a pack at this stamina with this many packs held.
PackUse usePack(int stamina, int held);
// A Used pack as one purchase: the pack taken, its stamina credited.
::Purchase packUsePurchase(int item);

// Seconds until stamina is full from stamina s, with counted seconds of the current period
// already gone (never below 0).
int refillSeconds(int stamina, int counted);

}  // namespace topup
