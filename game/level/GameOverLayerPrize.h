// One prize of the result screen's chest: a row of "xml/prize.xml" (type 209 = coins, 1 to 12 =
// that ingredient), how a draw picks the row by the rows' odds, and its crediting. A draw that
// lands on no row, and a row whose type is neither coins nor an ingredient, is an empty prize:
// it shows nothing and credits nothing.
#pragma once

#include <vector>

#include "game/shell/Purchase.h"

class SXml;

class GameOverLayerPrize {
public:
    static constexpr const char* kTable = "xml/prize.xml";
    static constexpr int kRows = 36;
    // The first chest a player ever opens holds this row as its first prize.
    static constexpr int kFirstChestRow = 6;
    static constexpr int kCoinType = 209;

    // The number of prizes (2 or 3) for a random draw r.
    static int prizeCount(long r);
    // The row a random draw r picks: walking rows 1 to 36 and adding their odds, the first row at
    // which the sum reaches r mod 100 + 1; 0 when the odds never reach it.
    static int drawRow(const SXml& table, long r);
    // The prize of a row (row 0, or a row missing from the table: the empty prize).
    static GameOverLayerPrize ofRow(const SXml& table, int row);

    // Whether the prize gives something: coins or an ingredient 1 to 12.
    bool isValid() const;
    // Taking prizes as one purchase: each amount times factor (coins or the ingredient) for
    // diamonds; empty prizes grant nothing.
    static Purchase taking(const std::vector<GameOverLayerPrize>& prizes, int factor, int diamonds);
    // The amount times factor, kept within the int range.
    int amountTimes(int factor) const;

    int row = 0;
    int type = 0;
    int amount = 0;
};
