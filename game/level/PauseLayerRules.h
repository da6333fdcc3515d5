// The rules of the in-level dialog host's pages as plain functions, testable without a screen:
// stamina and diamond prices, the sweep's draws, the ingredient reminder, the nickname rule, the
// other players' results of a level and the filling of texts that take values.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/shell/Purchase.h"
#include "game/shell/UserDataRecords.h"
#include "game/shell/Words.h"

class UserData;

namespace pauserules {

// Stamina a level (or one sweep run) costs; at this much or less a start opens the top-up.
inline constexpr int kLevelStamina = 5;
inline constexpr int kTooLittleStamina = 4;
// Diamonds of a revive, of a restock, and the units a restock gives.
inline constexpr int kReviveDiamonds = 38;
inline constexpr int kRestockDiamonds = 10;
inline constexpr int kRestockUnits = 10;
// The restock of an ingredient that ran out: its diamonds for its units, in one purchase.
Purchase restockPurchase(int ingredient);
// Item 7 comes with some sweep runs.
inline constexpr int kSweepItem = 7;
// Most runs of one sweep, and most other players shown on the level description.
inline constexpr int kMaxSweepRuns = 6;
inline constexpr int kMaxFriendCells = 6;
// Nickname length in bytes.
inline constexpr std::size_t kNameMinBytes = 4;
inline constexpr std::size_t kNameMaxBytes = 14;
// The players asked for other players' results only above this frontier level.
inline constexpr int kZhanQianFrontier = 15;

// One run of a sweep: its coins, the ingredient and units it brings, and one unit of item 7.
struct SaoDangRun {
    int gold = 0;
    int shiCaiID = 0;
    int amount = 0;
    bool bonusItem = false;
};

// The runs a sweep of the multiple kind makes with this stamina: stamina / 5, at most 6.
int saoDangCount(int stamina);
// The least and most ingredient units per run from a "min,max" text; (1, 10) when the text is
// not two numbers.
std::pair<int, int> saoDangRange(std::string_view text);
// Draws one run: four random numbers in order, for the gold (between 3/5 of the first star's
// coins and the second's), the units (min to max), the item (30 per cent) and the ingredient
// (3 to 12). A table whose second threshold is not above 3/5 of the first gives that 3/5; one
// whose most is below its least gives the least.
SaoDangRun drawSaoDangRun(int pingjia1, int pingjia2, int minAmount, int maxAmount);
// A sweep as one purchase: the stamina of its runs taken, each run's coins, units and item 7
// credited.
Purchase sweepPurchase(std::span<const SaoDangRun> runs);

// The ingredients to remind of before a start: those of the level (in order) but the two broth
// bases (1 and 2) whose stock is at most the level's threshold.
std::vector<int> reminderList(const std::vector<int>& ingredients, const std::function<int(int)>& stock,
                              int threshold);

enum class NameCheck { Accepted, WrongLength, Blocked };
// A typed nickname: 4 to 14 bytes, holding none of the blocked words (empty words are skipped).
NameCheck checkNickname(const std::string& name, const std::vector<std::string>& blocked);

// The other players of a "user/zhanqian.lua" answer: the first wanjia_list_count entries of
// wanjia_list (never more than it holds; entries that are not players are skipped); nothing when
// result is not an object with status 1 and that list.
std::optional<std::vector<GuanKaUsers>> readZhanQian(std::string_view body);
// The cached other players of a level, or null for a level id outside the cache (1 to 650).
const std::vector<GuanKaUsers>* guanKaUsersOf(const UserData& user, int levelId);

// The text of a key of "xml/words.xml".
using words::word;

}  // namespace pauserules
