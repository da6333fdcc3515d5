/*
 * Turns a level's setup into tables once, then answers price and recognition questions from them.
 * build must run before any query, and its order matters: retail prices are summed from the
 * ingredient rows, and the dishes, recognisable pots and buttons are picked from the full recipe
 * list. These lists hold copies of the recipes, and a pointer returned by a query is good only
 * until the next build. Unknown ids give null or 0.
 */
#include "game/level/RecipeTables.h"

#include <algorithm>

namespace level {
namespace {

constexpr bool isBase(int ingredient) { return ingredient == 1 || ingredient == 2; }

}  // namespace

void RecipeTables::build(const LevelSetup& setup) {
    ingredients_ = {};
    // The id is also the array index, so rows outside 1 to 12 are dropped and slot 0 stays unused.
    for (const auto& row : setup.ingredients)
        if (row.id >= 1 && row.id <= 12) ingredients_[row.id] = row;

    all_.clear();
    for (const auto& row : setup.recipes) {
        Recipe r;
        r.id = row.id;
        r.name = row.name;
        r.guodi = row.guodi;
        r.peiliao = row.peiliao;
        r.kaiqicaipin = row.kaiqicaipin;
        r.kaiqidengji = row.kaiqidengji;
        r.goumaijiage = row.goumaijiage;
        r.tupian = row.tupian;
        r.lingshoujia = retailOf(row.guodi);
        for (int side : row.peiliao) {
            if (side == 0) continue;
            r.peiliaoList.push_back(side);
            r.lingshoujia += retailOf(side);
        }
        all_.push_back(std::move(r));
    }

    const auto find = [this](int id) -> const Recipe* {
        for (const auto& r : all_)
            if (r.id == id) return &r;
        return nullptr;
    };
    const auto add = [&](std::vector<Recipe>& to, int id) {
        if (const Recipe* r = find(id)) to.push_back(*r);
    };

    const auto& offered = setup.level.huoguoList;
    dishes_.clear();
    for (int r : offered) add(dishes_, r);
    // Each offered id stands for two dishes, itself and the next id. Offering 101 and 103 lists
    // 101, 103, 102, 104, as far as those recipes exist.
    for (int r : offered) add(dishes_, r + 1);

    recognisable_.clear();
    // Level 5 reads the first five unlock rows, or fewer when the list is shorter.
    const int rows = std::min<int>(setup.level.guanka_id, int(setup.levelUnlockTypes.size()));
    for (int k = 0; k < rows; ++k) {
        const int v = setup.levelUnlockTypes[k];
        if (v > 99) add(recognisable_, v);
        // Tested apart from v, so 99 adds only dish 100.
        if (v + 1 > 99) add(recognisable_, v + 1);
    }

    // Sides follow in the order they first appear, each once, however many offered dishes share
    // them.
    buttons_ = {1, 2};
    for (int id : offered) {
        const Recipe* r = find(id);
        if (!r) continue;
        for (int side : r->peiliaoList)
            if (std::find(buttons_.begin(), buttons_.end(), side) == buttons_.end())
                buttons_.push_back(side);
    }
}

const Recipe* RecipeTables::dish(int id) const {
    for (const auto& r : dishes_)
        if (r.id == id) return &r;
    return nullptr;
}

const IngredientRow* RecipeTables::ingredient(int id) const {
    // Comparing the ids rejects a slot that no setup row filled.
    return id >= 1 && id <= 12 && ingredients_[id].id == id ? &ingredients_[id] : nullptr;
}

int RecipeTables::retailOf(int id) const {
    const IngredientRow* row = ingredient(id);
    return row ? row->lingshoujia : 0;
}

Price RecipeTables::dishPrice(int id) const {
    Price p;
    const Recipe* r = dish(id);
    if (!r) return p;
    p.retail = retailOf(r->guodi);
    for (int side : r->peiliaoList) {
        p.retail += retailOf(side);
        if (const IngredientRow* row = ingredient(side)) p.purchase += row->jinjiayou;
    }
    return p;
}

Price RecipeTables::potPrice(const std::vector<int>& codes) const {
    Price p;
    for (int code : codes) {
        // Code 205 is ingredient 5 at quality 2, which adds jinjialie to the purchase sum.
        // Qualities other than 1 and 2 add to the retail sum only.
        const IngredientRow* row = ingredient(code % 100);
        if (!row) continue;
        p.retail += row->lingshoujia;
        const int quality = code / 100;
        if (quality == 1) p.purchase += row->jinjiayou;
        else if (quality == 2) p.purchase += row->jinjialie;
    }
    return p;
}

int RecipeTables::recognise(const std::vector<int>& codes) const {
    int base = 0;
    int sides[12];
    int nSides = 0;
    for (int code : codes) {
        const int ingredient = code % 100;
        if (isBase(ingredient)) base = ingredient;
        else if (nSides < 12) sides[nSides++] = ingredient;
    }
    // A pot needs a base and at least one side to be a dish.
    if (base == 0 || nSides == 0) return 0;
    int found = 0;
    for (const auto& r : recognisable_) {
        if (r.guodi != base || int(r.peiliaoList.size()) != nSides) continue;
        // Counts equal pairs, so the order of adding does not matter: sides 7 and 4 against a
        // recipe of 4 and 7 give 2.
        int equal = 0;
        for (int i = 0; i < nSides; ++i)
            for (int side : r.peiliaoList) equal += side == sides[i] ? 1 : 0;
        // The search goes on after a match, so the last matching recipe wins.
        if (equal == nSides) found = r.id;
    }
    return found;
}

}  // namespace level
