// The top-ups' rules: what a purchase tap or a pack tap leads to, and the refill time.
#include <gtest/gtest.h>

#include "game/offers/TopUpRules.h"

namespace {

using topup::PackUse;
using topup::Purchase;

// The price is 50 diamonds. The case with 49 diamonds and no purchase left fails both checks and
// so fixes their order: the offer wins over the limit.
TEST(TopUpRules, CoinTopUpChecksDiamondsBeforeTheDaysCount) {
    struct Case {
        const char* why;
        int diamonds, left;
        Purchase expected;
    };
    const Case cases[] = {
        {"exactly the price buys", 50, 1, Purchase::Bought},
        {"one short opens the offer", 49, 1, Purchase::DiamondOffer},
        {"one short opens the offer even with no purchase left", 49, 0, Purchase::DiamondOffer},
        {"enough diamonds, none left today", 50, 0, Purchase::LimitReached},
        {"a negative count is none left", 500, -3, Purchase::LimitReached},
    };
    for (const Case& c : cases) EXPECT_EQ(topup::coinTopUp(c.diamonds, c.left), c.expected) << c.why;
}

TEST(TopUpRules, BigStaminaPackCostsThirtyDiamondsWithinTheDaysCount) {
    EXPECT_EQ(topup::staminaPack(30, 1), Purchase::Bought);
    EXPECT_EQ(topup::staminaPack(29, 1), Purchase::DiamondOffer);
    // Both checks fail here too, and the diamond offer comes first, as it does for coins.
    EXPECT_EQ(topup::staminaPack(29, 0), Purchase::DiamondOffer);
    EXPECT_EQ(topup::staminaPack(30, 0), Purchase::LimitReached);
}

// Stamina of 30 or more is full, which includes the 59 that a big pack makes out of 29. Below
// that, only the number held decides.
TEST(TopUpRules, APackIsUsedOnlyBelowFullStaminaAndWhenHeld) {
    EXPECT_EQ(topup::usePack(30, 4), PackUse::Full);
    EXPECT_EQ(topup::usePack(59, 4), PackUse::Full);
    EXPECT_EQ(topup::usePack(29, 0), PackUse::NoPack);
    EXPECT_EQ(topup::usePack(29, 1), PackUse::Used);
    EXPECT_EQ(topup::usePack(0, 1), PackUse::Used);
}

// Each missing point below 30 takes 600 seconds, less the seconds already counted: 5 * 600 - 100
// is 2900, and 30 * 600 is 18000. Both 600 - 700 and the negative count of points at stamina 40
// are held at 0.
TEST(TopUpRules, RefillTimeCountsTheMissingPointsLessThePeriodGoneAndNeverGoesBelowZero) {
    EXPECT_EQ(topup::refillSeconds(25, 100), 2900);
    EXPECT_EQ(topup::refillSeconds(0, 0), 18000);
    EXPECT_EQ(topup::refillSeconds(29, 599), 1);
    EXPECT_EQ(topup::refillSeconds(29, 700), 0) << "a counted period beyond one point";
    EXPECT_EQ(topup::refillSeconds(40, 0), 0) << "stamina above the cap";
}

}  // namespace
