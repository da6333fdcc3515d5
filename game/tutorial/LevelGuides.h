// The scripts that run inside a level: the level guides 1, 2, 3, 5 and 7 (while the level is the
// player's frontier), the teach-me offer 1002 on level 1, and the ingredient-shortage guides 1003
// (last unit) and 1006 (two units left).
#pragma once

#include <map>

#include "game/shell/Purchase.h"
#include "game/tutorial/GuideStep.h"

namespace guide {

// Adds the level scripts to scripts, keyed by guide id.
void addLevelGuides(std::map<int, Script>& scripts);

// The shortage guide's free restock of ingredient i, in one write: its diamonds and its units.
Purchase restockGift(int ingredient);

}  // namespace guide
