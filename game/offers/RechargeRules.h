// The rules of the recharge and VIP screen, the daily recharge tiers and the bundles as plain
// functions: the next VIP level shown, the progress towards it, the pack badges, the gift and
// reward lists, the privilege lines and the names the item tips show.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/shell/Purchase.h"

struct VIPData;

namespace recharge {

// One reward of a list: its id and count.
using Reward = std::pair<int, int>;

// The VIP level shown as the next one: 5 above 4, 1 below 0, else v + 1.
int nextVipShown(int vip);
// The VIP row (0-based) whose threshold the progress shows: the next level's, or the last row.
int progressRow(int vip, int rows);
// The progress towards a threshold: the bar in per cent, the counter's figures and what is
// still needed. A threshold of 0 or less counts as reached.
struct Progress {
    float percent = 0;
    int shown = 0;      // min(threshold, accumulated)
    int threshold = 0;
    int missing = 0;    // max(threshold - accumulated, 0)
};
Progress progress(int accumulated, int threshold);

// The badge of a pack: the first-purchase double (the server's value below the price), the
// pack's own bonus, or none.
enum class Badge { FirstDouble, Bonus, None };
Badge badge(int czShuangBei, float rmb, int goldsong);

// The rewards of a list: pairs "id,count" separated by ";" (broken pairs are skipped).
std::vector<Reward> rewards(const std::string& list);
// At most limit of them (the widgets there are).
std::vector<Reward> rewards(const std::string& list, std::size_t limit);
// The claim of a VIP row's gift: its rewards with the gift marked claimed (withRewards false:
// the mark alone, for a gift the server says was claimed before).
Purchase giftClaim(const VIPData& row, bool withRewards);
// The privilege numbers of a row's "xstq" (comma-separated).
std::vector<int> privileges(const std::string& xstq);
// The text of privilege k of a VIP row: the words text "viptq_k" with the row's value.
std::string privilegeText(const VIPData& row, int k);

// The page the privileges open on for a VIP level (0..4).
int privilegePage(int vip);

// The name an item tip shows for a reward id: packs from 5001, decorations 2001..5000, items
// below 100. The recharge screen leaves the tip's text as it was for ids 100..2000 (nothing);
// the offers show "" there, or the ingredient id - 1000 when withIngredients is set.
enum class TipTable { RechargeScreen, Offers };
std::optional<std::string> tipName(int id, TipTable table, bool withIngredients = false);

}  // namespace recharge
