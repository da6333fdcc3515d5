/*
 * Turns random numbers into prizes and prizes into a purchase. drawRow picks a row, ofRow reads it
 * from the table, and taking collects the valid prizes as grants; isValid is the one test of what
 * may be shown or credited.
 */
#include "game/level/GameOverLayerPrize.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "game/shell/SXml.h"
#include "game/shell/UserData.h"

namespace {

constexpr int kFirstIngredient = 1;
constexpr int kLastIngredient = UserData::kCailiaoCount - 1;

}  // namespace

int GameOverLayerPrize::prizeCount(long r) { return 2 + static_cast<int>(std::labs(r) % 2); }

int GameOverLayerPrize::drawRow(const SXml& table, long r) {
    // The target lies between 1 and 100. With odds of 10 and 20 in the first two rows, r = 14
    // gives 15, which the sum passes at row 2.
    const long long target = std::labs(r) % 100 + 1;
    long long sum = 0;
    for (int row = 1; row <= kRows; ++row) {
        sum += table.getIntFoyID(row, "odds", 0);
        if (sum >= target) return row;
    }
    return 0;
}

GameOverLayerPrize GameOverLayerPrize::ofRow(const SXml& table, int row) {
    GameOverLayerPrize prize;
    if (row < 1 || !table.dictionaryForKey(row)) return prize;
    prize.row = row;
    prize.type = table.getIntFoyID(row, "type", 0);
    prize.amount = table.getIntFoyID(row, "amount", 0);
    return prize;
}

bool GameOverLayerPrize::isValid() const {
    return row > 0 && (type == kCoinType || (type >= kFirstIngredient && type <= kLastIngredient));
}

int GameOverLayerPrize::amountTimes(int factor) const {
    // Multiplied in 64 bits, since the product may not fit an int before it is clamped.
    const long long n = static_cast<long long>(amount) * factor;
    return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

Purchase GameOverLayerPrize::taking(const std::vector<GameOverLayerPrize>& prizes, int factor, int diamonds) {
    Purchase p;
    p.diamonds = diamonds;
    for (const GameOverLayerPrize& prize : prizes) {
        if (!prize.isValid()) continue;
        if (prize.type == kCoinType) {
            p.grants.push_back({Goods::Coins, 0, prize.amountTimes(factor)});
        } else {
            p.grants.push_back({Goods::Ingredient, prize.type, prize.amountTimes(factor)});
        }
    }
    return p;
}
