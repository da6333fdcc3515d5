// The points where the storage screens tell a running tutorial that a step was reached: the
// manor finished opening, a collection's effect ended, an upgrade was answered, a chest prize
// was claimed or its card closed. Until the tutorial manager is in the game each point only
// logs; the manager, when it comes, compares its guide id here and advances.
#pragma once

#include <string>

namespace storageguide {

// A step was reached; guideIds names the guides that wait for it (e.g. "10002 10006"), and
// needsFlag tells whether the player model's tutorial flag must be set as well.
void reached(const std::string& event, const std::string& guideIds, bool needsFlag);

}  // namespace storageguide
