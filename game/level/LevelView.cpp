/*
 * Turns a node into a world position and a dish id into a picture path, with a fallback where a
 * parent or a recipe is missing.
 */
#include "game/level/LevelView.h"

namespace level {

engine::Vec2 worldPosition(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    // A position is relative to the parent, so the parent has to convert it.
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

const Recipe* recipeById(const RecipeTables& recipes, int id) {
    for (const Recipe& r : recipes.all())
        if (r.id == id) return &r;
    return nullptr;
}

std::string dishPicture(const RecipeTables& recipes, int dish) {
    const Recipe* r = recipeById(recipes, dish);
    return r ? "dhuoguo/" + r->tupian + ".png" : std::string("dhuoguo/laguo023.png");
}

}  // namespace level
