// Every tutorial script by guide id. The map scripts join the level scripts here.
#pragma once

#include <map>

#include "game/tutorial/GuideStep.h"

namespace guide {

// The script of a guide id, or null for an id without one.
const Script* scriptFor(int id);
// Every script, keyed by id (the tests walk them).
const std::map<int, Script>& allScripts();

}  // namespace guide
