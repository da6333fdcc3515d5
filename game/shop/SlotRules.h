// The diamond slot machine's rules, apart from its screen: the play table, the cost labels, the
// prize pick from a play's odds, the reels' digits, and a reel's spin frame by frame.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/shell/Purchase.h"

class SXml;

namespace slotrules {

// Plays a day, and reels (ten-thousands to units).
inline constexpr int kPlays = 5;
inline constexpr int kReels = 5;

// One row of "xml/chouzuanshi.xml" (one play of the day).
struct Play {
    int consume = 0;            // diamonds the play costs
    std::vector<int> jiangli;   // the possible prizes
    std::vector<int> odds;      // the chance of each, in per cent
};

// Rows 1 to 5 of the table (a missing row costs and gives nothing).
std::array<Play, kPlays> readPlays(const SXml& table);
// The plays made today, within 0 to 5 (the server's count may be anything).
int clampPlays(int made);
// The cost and the least prize of the next play after made plays; 0 and 0 when none is left.
int nextCost(const std::array<Play, kPlays>& plays, int made);
int nextLeast(const std::array<Play, kPlays>& plays, int made);
// The prize of a play for the draw r (0 to 99): the first prize whose running sum of odds
// exceeds r, over the shorter of the two lists; 0 when none does.
int pickPrize(const Play& play, int r);
// A play the server made, as one purchase: its cost taken as far as held, its prize granted.
Purchase playPurchase(const Play& play, int prize);
// The five digits of a prize, ten-thousands first (a prize above 99999 shows 9s).
std::array<int, kReels> digits(int prize);

// One reel of the machine as it spins.
struct Reel {
    static constexpr float kCellHeight = 142.0f;  // the distance between its two labels
    static constexpr float kBottom = -75.0f;      // a label at or below wraps to the top
    static constexpr float kTop = 207.0f;
    int number = 1;          // 1 (ten-thousands) to 5 (units)
    float speed = 1.0f;      // points per frame
    int turns = 0;           // turns made
    int target = 0;          // the digit to land on
    bool stopped = false;
    std::array<float, 2> y{65.0f, 207.0f};  // the two labels' heights
    std::array<int, 2> digit{9, 0};         // the two labels' digits
    // The turns before it slows down: 8 for reel 1 down to 4 for reel 5.
    int turnsToMake() const { return 9 - number; }
    // Starts a spin towards target.
    void start(int targetDigit);
    // One frame of the spin; true on the frame it stops (label 1 then shows the target).
    bool step();
};

}  // namespace slotrules
