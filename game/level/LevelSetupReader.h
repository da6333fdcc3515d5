// Fills the plain values a level is played from: the level's record of the level table, every
// row of the recipe, ingredient and customer tables, and what the player model holds that level
// play reads (facilities, decorations, stock, items, stars, frontier and a few store keys).
#pragma once

#include <vector>

#include "game/level/LevelSetup.h"
#include "game/shell/LevelData.h"

class UserData;

namespace level {

// Every row of "xml/caipu.xml", "xml/cailiao.xml" and "xml/NPC.xml", in file order.
std::vector<RecipeRow> readRecipeRows();
std::vector<IngredientRow> readIngredientRows();
std::vector<CustomerRow> readCustomerRows();
// What level play reads of the player model for the level with that id.
LevelPlayer readPlayer(const UserData& user, int levelId);
// The setup of a level: its record, the level table's recognisable recipes, the tables and the
// player; geometry and timeline come from the screen, the seed from the device clock.
LevelSetup readLevelSetup(const LevelData& data, const UserData& user, const LevelGeometry& geometry,
                          const LevelTimeline& timeline);

}  // namespace level
