// What the parts of the level screen's view share: the simulation they mirror, the widgets of
// the layout and the screen that figures and pictures are added to, with small helpers for
// positions and pictures.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/core/Node.h"
#include "game/level/LevelSim.h"
#include "game/level/LevelWidgets.h"

namespace level {

struct LevelView {
    const LevelSim& sim;
    LevelWidgets& widgets;
    engine::Node& screen;

    const LevelState& st() const { return sim.state(); }
};

// The world position of a node's anchor.
engine::Vec2 worldPosition(const engine::Node* node);
// The recipe of that id among every recipe, or null.
const Recipe* recipeById(const RecipeTables& recipes, int id);
// The picture of a dish in the dishes' picture atlas ("dhuoguo/%s.png").
std::string dishPicture(const RecipeTables& recipes, int dish);

}  // namespace level
