// The chest screen's rules, apart from the screen: the free draws the server's counters allow,
// the special-draw marker, the gate of each draw, the prize ids an answer carries, where an
// ingredient prize lands and what a prize credits.
#pragma once

#include <vector>

#include <rapidjson/fwd.h>

#include "game/shell/Purchase.h"

class SXml;

namespace baoxiang {

// The chests open from the tenth level on.
inline constexpr int kFromLevel = 10;
// Room for prizes in an answer.
inline constexpr int kMaxPrizes = 11;

// Whether a free ingredient draw is open: draws left today and the server clock at its time.
bool freeShiCai(int sccjcs, int sccjtime, int now);
// Whether a free decoration draw is open: the server clock at its time.
bool freeZhuangShi(int zscjtime, int now);
// The map's chest dot: the chests are open and some free draw is.
bool chestDot(int guanKaTh, int sccjcs, int sccjtime, int zscjtime, int now);

// The special-draw marker: the next decoration draw is the special one, or so many draws are
// left before it.
struct Marker {
    bool special = false;
    int left = 0;
};
Marker marker(int zscjcs);

// The three draw buttons.
enum class Chest { ShiCai, ZhuangShi, ZhuangShiTen };
// What a tap on a draw button does.
enum class Gate { Send, NeedDiamonds, Exhausted };
struct DrawPlan {
    Gate gate = Gate::Send;
    int caozuo = 0;       // the request's kind: 1 / 2 free, 3 / 4 paid, 5 ten
    int counterAfter = 0;  // the day's draws left once it is sent
};
// The plan of a draw: a free draw goes out with no other check; a paid one needs its diamonds
// (16, 68, 650) and a draw left today, and lowers the count (by 10 for the ten-draw, not below 0).
DrawPlan planDraw(Chest chest, bool free, int diamonds, int counter);
// Diamonds a paid draw of a kind costs (0 for the free kinds).
int drawPrice(int caozuo);

// The prize ids of an answer's result for a kind: the first entries of "prizeID_table", at most
// min("lengthID", 11, the array's length), only the first for the single decoration draws;
// entries that are not positive integers are left out.
std::vector<int> prizeIds(const rapidjson::Value& result, int caozuo);

// The ingredient spot (1 to 5) of prize i (from 0) of count prizes: a three-prize draw fills
// spots 1 to 3, a smaller one spots 4 and 5, a larger one runs from spot 1 and stays on 5.
int shiCaiSpot(int i, int count);

// What one ingredient prize (a row of "xml/prize.xml") credits: coins (type 209) or units of an
// ingredient, times factor; an unknown row credits nothing.
struct ShiCaiPrize {
    int coins = 0;
    int ingredient = 0;  // 0: none
    int amount = 0;
};
ShiCaiPrize shiCaiPrize(const SXml& prizes, int prizeId, int factor);
// Seconds one decoration prize (a row of "xml/prize_zs.xml") grants, times factor, and its
// decoration (0 for an unknown row).
struct ZhuangShiPrize {
    int zsid = 0;
    int seconds = 0;
    int quality = 0;
};
ZhuangShiPrize zhuangShiPrize(const SXml& prizes, int prizeId, int factor);

// One copy of a draw's prizes as one purchase for diamonds: the coins and ingredient units of
// the ingredient chest (kinds 1 and 3, rows of prizes), else each decoration's days (rows of
// decorationPrizes); rows that are not known grant nothing.
Purchase prizesPurchase(const SXml& prizes, const SXml& decorationPrizes, int caozuo, const std::vector<int>& ids,
                        int diamonds);

}  // namespace baoxiang
