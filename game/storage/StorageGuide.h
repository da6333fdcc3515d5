// The points where the storage screens advance a running tutorial: the manor finished opening,
// a collection's effect ended, an upgrade was answered, a chest prize was claimed or its card
// closed. Each point names the guides that wait for it; where the awaited event cannot come the
// screen ends those guides instead.
#pragma once

#include <initializer_list>

namespace storageguide {

// Advances the running guide when its id is one of ids (any guide for an empty list) and, when
// needsFlag, the player model's tutorial flag is set.
void advance(std::initializer_list<int> ids, bool needsFlag);
// Advances guide id only while the tutorial flag is set and the guide waits at step for a
// screen's event: the same event at another step (or a tap step) moves nothing.
void advanceAt(int id, int step);
// Ends the running guide when its id is one of ids (and, step > 0, it waits at that step): what
// it waits for will not come (nothing to collect, a refused or failed request).
void abandon(std::initializer_list<int> ids, int step = 0);

}  // namespace storageguide
