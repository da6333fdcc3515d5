// The durations that level play waits for, read from the registered animation data: every
// customer movement of "rwdongzuo" by name and the coins' landing movement of "dqita". What the
// data does not hold keeps the timeline's own values.
#pragma once

#include "game/level/LevelSetup.h"

namespace level {

// The timeline from the animation data registered now.
LevelTimeline readTimeline();

}  // namespace level
