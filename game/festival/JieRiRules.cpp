/*
 * Works out which festival tier comes next and what a reward cell displays, from tables the caller
 * passes in. The id ranges in cellOf decide which table supplies the name and how the picture and
 * count are formed.
 */
#include "game/festival/JieRiRules.h"

#include "game/shell/GameTools.h"
#include "game/shell/SXml.h"
#include "game/shell/Words.h"

namespace jierirules {
namespace {

constexpr int kFirstPack = 5001;
constexpr int kFirstDecoration = 2001;
constexpr int kLastDecoration = 5000;
constexpr int kFirstIngredient = 1001;
constexpr int kLastIngredient = 2000;
constexpr int kLastItem = 10;
// A decoration's picture in every cell but the first.
constexpr float kDecorationScale = 0.8f;

std::string times(int count) { return GameTools::numberText("X", count); }

}  // namespace

// With 0 claimed this reads row 1, with 2 claimed row 3; a negative count or 3 and more gives
// nothing, so callers must handle the empty result.
std::optional<Tier> nextTier(const SXml& table, int claimed) {
    if (claimed < 0 || claimed >= kTiers) return std::nullopt;
    const int number = claimed + 1;
    return Tier{number, table.getIntFoyID(number, "needpay", 0), table.getIntFoyID(number, "wuping", 0)};
}

// The ranges don't overlap, and ids from 11 to 1000 or below 1 belong to none. Packs have no upper
// limit and share one picture.
std::optional<Cell> cellOf(const Tables& tables, int id, int count, int index, const std::string& daysText) {
    if (id >= kFirstPack) return Cell{tables.packs.getStringFoyID(id, "name", ""), "richong/hds5001.png", times(count)};
    if (id >= kFirstDecoration && id <= kLastDecoration) {
        return Cell{tables.decorations.getStringFoyID(id, "mingcheng", ""), tables.decorations.getStringFoyID(id, "tubiao", ""),
                    words::fill(daysText, {std::to_string(count)}), index == 0 ? 1.0f : kDecorationScale};
    }
    if (id >= kFirstIngredient && id <= kLastIngredient) {
        // Ingredient ids are offset by 1000 in rewards: 1012 reads row 12 of the ingredient table,
        // and its picture uses 12 too.
        const int ingredient = id - 1000;
        return Cell{tables.ingredients.getStringFoyID(ingredient, "name", ""), GameTools::numberText("jishi/js0", ingredient, ".png"),
                    times(count)};
    }
    if (id >= 1 && id <= kLastItem) {
        return Cell{tables.items.getStringFoyID(id, "name", ""), GameTools::numberText("richong/hds", id, ".png"), times(count)};
    }
    return std::nullopt;
}

}  // namespace jierirules
