// The restaurant's looks on the level screen: the pictures of the upgraded facilities (by their
// level's grade or quality) and of the decorations equipped in their slots.
#pragma once

#include "game/level/LevelWidgets.h"

class UserData;

namespace level {

// Applies the facilities' and decorations' pictures of the player model to the layout.
void applyRestaurantLooks(LevelWidgets& widgets, UserData& user);

}  // namespace level
