// The recipe and ingredient tables of a level: every recipe with its retail price, what customers
// may order, what a pot may be recognised as, which ingredient buttons show, price sums and the
// recognition of a pot.
#pragma once

#include <vector>

#include "game/level/LevelSetup.h"
#include "game/level/LevelState.h"

namespace level {

// One recipe as level play uses it.
struct Recipe {
    int id = 0;                    // dish id
    std::string name;              // dish name
    int guodi = 0;                 // broth base: ingredient 1 or 2
    std::array<int, 4> peiliao{};  // side ingredient ids, 0 for none
    std::vector<int> peiliaoList;  // the non-zero side ingredients in column order
    int kaiqicaipin = 0;           // unlock dish column (not read by play)
    int kaiqidengji = 0;           // player level that unlocks the recipe
    int goumaijiage = 0;           // price of the recipe
    std::string tupian;            // picture stem
    bool isGouMai = false;         // the player has bought the recipe
    int lingshoujia = 0;           // retail price: the base's plus each side's
};

class RecipeTables {
public:
    // Builds every table for a level; recipe ids missing from the rows are skipped, and level
    // rows beyond unlockTypes are not read.
    void build(const LevelSetup& setup);

    // Every recipe in table order (the recipe book and the level description read it).
    const std::vector<Recipe>& all() const { return all_; }
    // What customers may order in this level.
    const std::vector<Recipe>& dishes() const { return dishes_; }
    // What a pot may be recognised as.
    const std::vector<Recipe>& recognisable() const { return recognisable_; }
    // The ingredient buttons shown: the two bases, then the sides of the offered pot types.
    const std::vector<int>& buttons() const { return buttons_; }

    // The recipe among the dishes, or null.
    const Recipe* dish(int id) const;
    // The ingredient row, or null.
    const IngredientRow* ingredient(int id) const;
    // A dish's retail sum (base and sides) and purchase sum (sides); zero when not a dish.
    Price dishPrice(int id) const;
    // A pot's retail and purchase sums; codes are quality * 100 + ingredient.
    Price potPrice(const std::vector<int>& codes) const;
    // The dish a pot is recognised as, 0 for none; the last base put in counts.
    int recognise(const std::vector<int>& codes) const;

private:
    int retailOf(int ingredient) const;

    std::vector<Recipe> all_;
    std::vector<Recipe> dishes_;
    std::vector<Recipe> recognisable_;
    std::vector<int> buttons_;
    std::array<IngredientRow, 13> ingredients_{};
};

}  // namespace level
