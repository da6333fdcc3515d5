// The level-entry walkthrough that the map guides end with: the marker of level L raised and
// pointed at, its tap answered by opening the level's entry page, the page's start button pointed
// at, and its tap answered by entering the level (5 stamina granted first). The map scripts place
// its four steps (marker, entry, start, go) in their tables.
#pragma once

#include "game/tutorial/GuideStep.h"

namespace guide {

// The four steps for level; copyZ is the raised marker's z-order on the overlay (11, or 13 where
// a table says so), milestone the progress stored at the go step (0 for none).
Script levelEntryWalkthrough(int level, int milestone, int copyZ = 11);

}  // namespace guide
