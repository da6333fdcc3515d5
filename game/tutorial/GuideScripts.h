// Every tutorial script by guide id: the level scripts and the map scripts.
#pragma once

#include <map>

#include "game/tutorial/GuideStep.h"

namespace guide {

// Every script, keyed by id, built from the tables as they stand (the tests walk them).
std::map<int, Script> allScripts();
// The script of a guide id (empty for an id without one).
Script scriptFor(int id);

}  // namespace guide
