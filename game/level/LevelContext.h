// What the parts of the level simulation share: the prepared setup, the state, the recipe
// tables, the customer pool and the two interfaces that calls go out through.
#pragma once

#include <cmath>
#include <vector>

#include "game/level/FigureNames.h"
#include "game/level/LevelHost.h"
#include "game/level/LevelSetup.h"
#include "game/level/LevelState.h"
#include "game/level/RecipeTables.h"

namespace level {

struct LevelContext {
    LevelContext(LevelHost& h, LevelTutorial& t) : host(h), tutorial(t) {}

    LevelSetup setup;
    LevelState st;
    RecipeTables recipes;
    std::vector<Customer> pool;  // the level's customer types, weighted
    Customer special;            // the special customer
    bool customersPossible = false;
    LevelHost& host;
    LevelTutorial& tutorial;

    LevelPlayer& player() { return setup.player; }
    const LevelPlayer& player() const { return setup.player; }
    const LevelTimeline& timeline() const { return setup.timeline; }
    int currentLevel() const { return setup.player.currentLevel; }
    // The animation clock time seconds from now.
    double at(float seconds) const { return st.now + seconds; }
    // Whole seconds left on the clock.
    int secondsLeft() const { return int(std::floor(st.timeLimit) - std::floor(st.elapsed)); }
    // Where pots enter the belt, and the belt's spacing.
    float entryX() const { return setup.geometry.screenWidth / 13.0f * 14.0f; }
    float spacing() const { return setup.geometry.screenWidth / 13.0f; }
    // How long the movement the seat's figure has just started lasts.
    float figureTime(const Seat& seat, float fallback) const {
        const auto& t = setup.timeline;
        return t.figureMovements.empty() ? fallback : t.figure(movementName(seat, seat.figure), fallback);
    }
    // Changes the stock of an ingredient here and in the player model.
    void changeStock(int id, int delta) {
        if (id < 1 || id > 12) return;
        setup.player.stock[id] += delta;
        host.changeIngredient(id, delta);
    }
};

}  // namespace level
