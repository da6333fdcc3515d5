// A small sample level and a player for whole simulated levels (tests and benchmarks): the
// player cooks the order of the waiting customer with the least patience left whose dish is not
// already on its way, taps coins, and keeps the level from pausing for want of a touch.
#pragma once

#include <algorithm>
#include <string>

#include "game/level/LevelSim.h"

namespace level {

inline RecipeRow recipeRow(int id, int base, std::array<int, 4> sides) {
    RecipeRow r;
    r.id = id;
    r.name = "pot" + std::to_string(id);
    r.guodi = base;
    r.peiliao = sides;
    r.tupian = "laguo" + std::to_string(id);
    return r;
}

// A small level: row 4 offering pots 101 and 103 (and so 102 and 104) over ingredients 1..8,
// customer types 1..3 (and rows for the special customer 11 and a special type 12), 90 seconds.
inline LevelSetup sampleSetup() {
    LevelSetup s;
    s.level.guanka_id = 4;
    s.level.shijian = 90;
    s.level.tiaojianType = 1;
    s.level.tiaojianValue = 50;
    s.level.huoguoList = {101, 103};
    s.level.gukesuduList = {3.0f, 6.0f};
    s.level.npcList = {1, 2, 3};
    s.level.pingjia1 = 100;
    s.level.pingjia2 = 200;
    s.level.pingjia3 = 300;
    s.levelUnlockTypes = {101, 103, 0, 105, 107};
    s.recipes = {recipeRow(101, 1, {3, 4, 0, 0}), recipeRow(102, 2, {3, 4, 0, 0}),
                 recipeRow(103, 1, {5, 6, 7, 0}), recipeRow(104, 2, {5, 6, 7, 0}),
                 recipeRow(105, 1, {8, 0, 0, 0}), recipeRow(106, 2, {8, 0, 0, 0})};
    for (int i = 1; i <= 12; ++i)
        s.ingredients.push_back({i, i <= 2 ? 10 : 5 + i, i, 2 * i, "sc" + std::to_string(i)});
    s.customers = {{1, "a", "nanke", 1, "", 1}, {2, "b", "nvke", 1, "", 1}, {3, "c", "laoren", 1, "", 1},
                   {11, "d", "daweiwang", 1, "", 2}, {12, "e", "guizu", 1, "", 1}};
    s.player.currentLevel = 4;
    s.player.frontierLevel = 5;
    s.player.stock.fill(20);
    s.player.stock[1] = s.player.stock[2] = 100;
    s.player.items = {0, 2, 2, 2, 2};
    s.seed = 12345;
    return s;
}

class LevelBot {
public:
    explicit LevelBot(LevelSim& sim) : sim_(sim) {}

    // Acts once, before a frame.
    void act() {
        const LevelState& st = sim_.state();
        if (st.noTouchTimer > 30.0f) sim_.buttonEvent(kQuality1, TouchEvent::Began);
        for (const Coin& coin : st.coinNodes)
            if (coin.phase == CoinPhase::OnTable) {
                sim_.coinEvent(coin.id, TouchEvent::Ended);
                break;
            }
        if (st.cooking || !st.makeTouchable || !st.board.empty()) return;
        const Recipe* r = sim_.recipes().dish(nextOrder(st));
        if (!r) return;
        sim_.buttonEvent(r->guodi, TouchEvent::Ended);
        for (int side : r->peiliaoList) sim_.buttonEvent(side, TouchEvent::Ended);
        sim_.buttonEvent(kMake, TouchEvent::Ended);
    }

    // Plays until the level ends or the seconds run out; true when it ended.
    bool play(float seconds, float dt = 1.0f / 60.0f) {
        const int frames = int(seconds / dt);
        for (int i = 0; i < frames; ++i) {
            if (ended()) return true;
            act();
            sim_.advance(dt);
        }
        return ended();
    }

    bool ended() const {
        const EndPhase e = sim_.state().end;
        return e == EndPhase::TimeUp || e == EndPhase::Won || e == EndPhase::Failed;
    }

    // The order of the waiting customer with the least patience left whose dish is not already
    // on its way, or 0.
    static int nextOrder(const LevelState& st) {
        int dish = 0;
        float least = 1e9f;
        for (const Seat& seat : st.seats) {
            if (!seat.taken || seat.state == 3 || !seat.orderShown || onItsWay(st, seat.orderedDish))
                continue;
            const float left = seat.patience - seat.waited;
            if (left < least) {
                least = left;
                dish = seat.orderedDish;
            }
        }
        return dish;
    }

private:
    static bool onItsWay(const LevelState& st, int dish) {
        const auto is = [dish](const Pot& p) { return p.dish == dish; };
        return std::any_of(st.belt.begin(), st.belt.end(), is) ||
               std::any_of(st.entering.begin(), st.entering.end(), is);
    }

    LevelSim& sim_;
};

}  // namespace level
