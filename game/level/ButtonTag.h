// The tags of the level screen's buttons: the screen binds each button with its tag, and the
// simulation dispatches a button event by it. An ingredient's button carries the ingredient's id.
#pragma once

namespace level {

enum ButtonTag : int {
    kIngredientFirst = 1,   // the first ingredient button (ingredient 1)
    kIngredientLast = 12,   // the last ingredient button (ingredient 12)
    kPause = 38,            // pause: stops the level and opens the pause page
    kQuality1 = 101,        // quality check box 1 ("CheckBox_zhiliang_1"); a touch only wakes the level
    kQuality2 = 102,        // quality check box 2 ("CheckBox_zhiliang_2")
    kMake = 301,            // make: cooks what lies on the board
    kTrash = 302,           // trash: clears the board
    kRecipeBook = 304,      // opens the recipe book
    kDrink1 = 305,          // drink cup 1 (cups 2 and 3 follow: 306, 307)
    kDrink2 = 306,          // drink cup 2
    kDrink3 = 307,          // drink cup 3
    kRepeat = 308,          // repeat: puts the last dish's ingredients back on the board
    kItem1 = 401,           // item 1: serve everyone (items 2..4 follow: 402..404)
    kItem2 = 402,           // item 2: cups back
    kItem3 = 403,           // item 3: more time
    kItem4 = 404,           // item 4: restock
};

// The tag of drink cup k (0..2) / item n (1..4).
constexpr int drinkTag(int k) { return kDrink1 + k; }
constexpr int itemTag(int n) { return kItem1 - 1 + n; }

}  // namespace level
