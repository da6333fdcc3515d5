// The guides that run on the map: the map guides of frontier levels 1, 2 and 6 (level 1's entry,
// the manor's harvest and level 2's entry, the manor's two upgrades), the popup guides 1015 and
// 1022 of the entry pages of levels 15 and 22, the facility-upgrade walkthroughs of frontier
// levels 3, 4, 5 and 7, the chests and decorations of level 10 and the friend visit of level 20.
#pragma once

#include <map>

#include "game/tutorial/GuideStep.h"

namespace guide {

// Adds the manor, entry and popup scripts (10001, 10002, 10006, 1015, 1022).
void addMapGuides(std::map<int, Script>& scripts);
// Adds the facility-upgrade walkthroughs (10003, 10004, 10005, 10007).
void addUpgradeGuides(std::map<int, Script>& scripts);
// Adds the chest and decoration guide (10010) and the friend-visit guide (10020).
void addDevelopmentGuides(std::map<int, Script>& scripts);

}  // namespace guide
