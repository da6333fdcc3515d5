// The kitchen: ingredients tapped onto the chopping board, the make and repeat buttons that fill
// the pot from stock, recognition of the pot as one of the level's recipes, and cooking; a
// cooked pot waits to enter the belt, an unrecognised one goes there at once.
#pragma once

#include <vector>

#include "game/level/LevelContext.h"

namespace level {

class Kitchen {
public:
    explicit Kitchen(LevelContext& ctx) : ctx_(ctx) {}

    // Cooking time in microseconds for facility 3 at level ch and quality pz.
    static int cookingMicrosFor(int ch, int pz);
    // Which stock picture an ingredient button shows: 1 (6 or more), 2 (2..5) or 3 (below 2).
    static int stockPicture(int stock);

    // A tap on ingredient button i (1..12): the shortage checks, then onto the board.
    void ingredientTap(int i);
    // Puts ingredient i on the board (refused with a bubble when it is full or holds it).
    void selectAnBanShiCai(int i);
    // Empties the board.
    void clearBoard();
    // The make button.
    void make();
    // The repeat button: the last recognised pot again.
    void repeat();
    // Cooking progress (one frame).
    void cook(float dt);
    // The make button takes touches again when due.
    void runTimers();

private:
    bool shortage(int i);
    bool fillPot(const std::vector<int>& codes);
    void selectShiCai(int i);
    void makeHuoGuo();
    void chuCai();
    Pot newPot(int dish);

    LevelContext& ctx_;
};

}  // namespace level
