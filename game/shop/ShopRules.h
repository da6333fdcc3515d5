// The item shop's rules, apart from its screen: the goods read from the three shop tables, the
// purchase panel's quantity limits, what a purchase charges and credits in the player model, and
// where the cells of a page go.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

class SXml;
class UserData;

// One row of "xml/sdProp.xml".
struct propData {
    int id = 0;               // item id (9: the coin pack)
    int buyrestrictions = 0;  // 1: limited per day by "djgmsxid_<id>"
    int price = 0;            // diamonds per unit
    int buynumber = 0;        // read, not used
    int threegains = 0;       // coins per coin pack
    std::string name;         // name shown
    std::string icon;         // icon picture
    std::string note;         // description
};

// One row of "xml/sdFoodmaterial.xml".
struct foodData {
    int id = 0;      // row id
    int type = 0;    // ingredient id
    int price = 0;   // diamonds per unit
    int amount = 0;  // ingredient units per unit bought
    std::string name;
    std::string icon;
    std::string note;
};

// One row of "xml/sdDecoration.xml" (today's group only).
struct decorationData {
    int id = 0;       // decoration id
    int type = 0;     // its facility slot
    int price = 0;    // diamonds
    int time = 0;     // days per purchase
    int yuanjia = 0;  // price before the offer, shown for comparison
    std::string zcname;  // title of the day's offer
    std::string name;
    std::string icon;
    std::string note;
};

namespace shoprules {

// The three kinds of goods, one per page.
enum class Kind { Item, Ingredient, Decoration };

// What a purchase did.
enum class Outcome {
    Bought,       // charged and credited
    NoDiamonds,   // fewer diamonds than the total: the diamond offer opens
    Full,         // 99 of the item or 9999 of the ingredient held: nothing charged
    LimitReached  // the item's daily count is used up: nothing charged
};

// Most of one item / ingredient the shop sells to (the test is on what is held before).
inline constexpr int kItemCap = 99;
inline constexpr int kIngredientCap = 9999;

// The goods of each table in file order; decorations only of the day group.
std::vector<propData> readProps(const SXml& table);
std::vector<foodData> readFoods(const SXml& table);
std::vector<decorationData> readDecorations(const SXml& table, int dayGroup);

// The daily count left of an item (0 when none was stored).
int limitLeft(int id);
// Whether a limited item has no count left today.
bool limitUsedUp(const propData& row);

// The largest quantity of the purchase panel: the daily count of a limited item, 99 for
// other items and ingredients, 1 for a decoration.
int buyMax(Kind kind, const propData* item);
// The quantity after "+" and "-": never above max, never below 1.
int countUp(int count, int max);
int countDown(int count);

// The purchases: charge count units and credit them, or say why nothing happened.
Outcome buyProp(UserData& user, const propData& row, int count);
Outcome buyFood(UserData& user, const foodData& row, int count);
Outcome buyDecoration(UserData& user, const decorationData& row, int count);

// A page of cells, two to a row: the scrolled content's height and each cell's position.
struct PageGrid {
    float contentHeight = 0;
    std::vector<engine::Vec2> cells;
};
// The grid of count cells in a view viewHeight high (decorations have taller rows).
PageGrid layoutPage(int count, float viewHeight, bool decorations);

}  // namespace shoprules
