// The names of the customer figures' movements ("nanke03", "daweiwang1_04"), built from the
// customer's image, kind and course; the view plays them and level play looks their durations up.
#pragma once

#include <string>

#include "game/level/LevelState.h"

namespace level {

// The movement the figure at a seat plays for f ("" for none: a fade or nothing).
std::string movementName(const Seat& seat, Figure f);

}  // namespace level
