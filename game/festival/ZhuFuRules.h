// The blessing tree's rules, apart from its screen: the tree's stage from the blessing time and
// the game clock, the reward table, the reward drawn for a draw, and how an answer's message
// is read.
#pragma once

#include <string>
#include <vector>

class SXml;

namespace zhufurules {

// Seeds (item 7) a planting takes.
inline constexpr int kSeedItem = 7;
inline constexpr int kSeedsToPlant = 10;
// The blessing time while nothing is planted.
inline constexpr int kNothingPlanted = -1;
// Operations of the tree request: plant and harvest.
inline constexpr int kPlant = 1;
inline constexpr int kHarvest = 0;

// The tree's stage, also the check box's tag: growing 0, empty 1, ready 2.
enum class Stage { Growing = 0, Empty = 1, Ready = 2 };
// The stage for the blessing time t and the game clock now.
Stage stageOf(int blessingTime, int now);

// Reward kinds of the table.
inline constexpr int kIngredientReward = 1;
inline constexpr int kPropReward = 2;

// One row of "xml/zhufujiangli.xml".
struct Reward {
    int id = 0;
    int odds = 0;     // weight in per cent
    int type = 0;     // 1 ingredient, 2 a reward id of the player model
    int prizeid = 0;
    int num = 0;
    std::string name;
};
// Rows 0 to 17 of the table, a missing row being an empty one.
inline constexpr int kRewardRows = 18;
std::vector<Reward> readRewards(const SXml& table);
// The row drawn for r (0 to 99): the first of rows 1..17 at which the running sum of odds reaches
// r + 1; row 0 when none does.
int drawRow(const std::vector<Reward>& rows, int r);
// The picture of a reward ("" for a kind that shows none).
std::string rewardImage(const Reward& reward);
// The reward's label: its name, "X" and its count.
std::string rewardLabel(const Reward& reward);

// What an answer's message says, by the texts of "xml/words.xml".
enum class Outcome { Planted, Repeated, Harvested, NotYet, Other };
// The outcome for a message, against the four texts in that order.
Outcome outcomeOf(const std::string& message, const std::string& planted, const std::string& repeated,
                  const std::string& harvested, const std::string& notYet);

}  // namespace zhufurules
