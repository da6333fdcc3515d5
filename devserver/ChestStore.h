// The chests of each account, kept by the server: the free ingredient draws left on the current
// day and the times from which the next free ingredient and decoration draws are open, the
// count of decoration draws (the first and every tenth are special ones) and the prizes of each
// draw.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "devserver/Database.h"
#include "devserver/Random.h"

namespace devserver {

// Free ingredient draws a day, and the waits after a free ingredient or decoration draw.
inline constexpr std::int64_t kFreeShiCaiPerDay = 5;
inline constexpr std::int64_t kShiCaiWait = 600;
inline constexpr std::int64_t kZhuangShiWait = 86400;
// Rows of the game's prize tables: ingredient prizes 1 to 36, ordinary decoration prizes 1 to
// 29 and lucky ones 30 to 34 ("xml/prize.xml", "xml/prize_zs.xml").
inline constexpr int kShiCaiPrizes = 36;
inline constexpr int kOrdinaryZhuangShi = 29;
inline constexpr int kLastZhuangShi = 34;
// The weights of those rows, as the game's tables hold them: the ingredient prizes' "odds" (per
// cent), the decoration prizes' "odds_1" for an ordinary draw and "odds_2" for the special one
// (per mille).
inline constexpr std::array<int, kShiCaiPrizes> kShiCaiOdds{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 2, 2, 2,
                                                            2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 8, 6, 4, 2, 1, 1};
inline constexpr std::array<int, kLastZhuangShi> kZhuangShiOdds{33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33,
                                                               33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33,
                                                               33, 33, 33, 33, 36, 8,  8,  8,  8,  8};
inline constexpr std::array<int, kLastZhuangShi> kSpecialZhuangShiOdds{
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 200, 200, 200, 200};

struct ChestState {
    std::int64_t sccjcs = kFreeShiCaiPerDay;  // free ingredient draws left today
    std::int64_t sccjtime = 0;                // next free ingredient draw
    std::int64_t zscjtime = 0;                // next free decoration draw
    std::int64_t zscjcs = 0;                  // decoration draws made
};

// The outcome of a draw: refused (with the state unchanged) or its prize rows.
struct Draw {
    bool refused = false;
    std::vector<std::int64_t> prizes;
};

class ChestStore {
public:
    // Creates the table when missing; the prizes are drawn from random.
    ChestStore(Database& db, Random& random);

    // The state on a day (the free draws come back each day).
    ChestState state(std::int64_t account, std::int64_t day);
    // Carries out draw kind caozuo (1 free ingredient, 2 free decoration, 3 paid ingredient,
    // 4 paid decoration, 5 ten decorations); a free draw that is not open is refused.
    Draw draw(std::int64_t account, int caozuo, std::int64_t now, std::int64_t day);

private:
    void save(std::int64_t account, const ChestState& s, std::int64_t day);

    Database& m_db;
    Random& m_random;
};

}  // namespace devserver
