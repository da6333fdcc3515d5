// The points where the storage screens advance a running tutorial: the manor finished opening,
// a collection's effect ended, an upgrade was answered, a chest prize was claimed or its card
// closed. Each point names the guides that wait for it.
#pragma once

#include <initializer_list>

namespace storageguide {

// Advances the running guide when its id is one of ids (any guide for an empty list) and, when
// needsFlag, the player model's tutorial flag is set.
void advance(std::initializer_list<int> ids, bool needsFlag);

}  // namespace storageguide
