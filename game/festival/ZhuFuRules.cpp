/*
 * Turns the tree's raw values into decisions: a stage from two times, a reward row from a number
 * and an outcome from a message. The functions keep no state between calls. readRewards stores
 * each row at the index equal to its id, so the index drawRow returns also names the table row.
 */
#include "game/festival/ZhuFuRules.h"

#include "game/shell/GameTools.h"
#include "game/shell/SXml.h"

namespace zhufurules {

Stage stageOf(int blessingTime, int now) {
    // Tested first, because -1 minus a clock of 0 or more is not positive and would read as Ready.
    if (blessingTime == kNothingPlanted) return Stage::Empty;
    // With a blessing time of 100 the tree is Growing at 99 and Ready at 100. The subtraction is
    // widened so that it cannot overflow int.
    return static_cast<long long>(blessingTime) - now > 0 ? Stage::Growing : Stage::Ready;
}

std::vector<Reward> readRewards(const SXml& table) {
    std::vector<Reward> rows(kRewardRows);
    for (int id = 0; id < kRewardRows; ++id) {
        Reward& row = rows[static_cast<std::size_t>(id)];
        row.id = id;
        // A missing row keeps odds 0, so it adds nothing to the sum in drawRow.
        if (!table.dictionaryForKey(id)) continue;
        row.odds = table.getIntFoyID(id, "odds", 0);
        row.type = table.getIntFoyID(id, "type", 0);
        row.prizeid = table.getIntFoyID(id, "prizeid", 0);
        row.num = table.getIntFoyID(id, "num", 0);
        row.name = table.getStringFoyID(id, "name", "");
    }
    return rows;
}

int drawRow(const std::vector<Reward>& rows, int r) {
    long long sum = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        sum += rows[i].odds;
        // With odds 30 and 50 in rows 1 and 2, r = 29 gives row 1 and r = 30 gives row 2.
        if (sum >= static_cast<long long>(r) + 1) return static_cast<int>(i);
    }
    return 0;
}

std::string rewardImage(const Reward& reward) {
    if (reward.type == kIngredientReward) return GameTools::numberText("jishi/js0", reward.prizeid, ".png");
    if (reward.type == kPropReward) return GameTools::numberText("sddaoju/daoju20", reward.prizeid, ".png");
    return {};
}

std::string rewardLabel(const Reward& reward) { return GameTools::numberText(reward.name + "X", reward.num); }

Outcome outcomeOf(const std::string& message, const std::string& planted, const std::string& repeated,
                  const std::string& harvested, const std::string& notYet) {
    if (message == planted) return Outcome::Planted;
    if (message == repeated) return Outcome::Repeated;
    if (message == harvested) return Outcome::Harvested;
    if (message == notYet) return Outcome::NotYet;
    return Outcome::Other;
}

}  // namespace zhufurules
