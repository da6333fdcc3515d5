// The plain values a level is played from: the level's row, the recipe, ingredient and customer
// rows, the player's facilities, decorations, stock and items, where the view puts the belt and
// the seats, and how long the animations last that level play waits for. Nothing here reads a
// table or a widget; the caller fills it (LevelSetupReader from the tables and the player model).
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/shell/LevelData.h"

namespace level {

// One recipe row of "xml/caipu.xml".
struct RecipeRow {
    int id = 0;                    // dish id
    std::string name;              // dish name
    int guodi = 0;                 // broth base: ingredient 1 or 2
    std::array<int, 4> peiliao{};  // side ingredient ids, 0 for none
    int kaiqicaipin = 0;           // unlock dish column (not read by play)
    int kaiqidengji = 0;           // player level that unlocks the recipe
    int goumaijiage = 0;           // price of the recipe
    std::string tupian;            // picture stem
};

// One ingredient row of "xml/cailiao.xml" (ids 1..12; 1 and 2 are the broth bases).
struct IngredientRow {
    int id = 0;            // ingredient id, 1..12
    int lingshoujia = 0;   // retail price
    int jinjiayou = 0;     // purchase price at quality 100
    int jinjialie = 0;     // purchase price at quality 200
    std::string imageyou;  // stem of the ingredient button pictures
};

// One customer row of "xml/NPC.xml".
struct CustomerRow {
    int id = 0;           // customer type id
    std::string name;     // display name
    std::string image;    // prefix of the figure's armature and pictures
    int kaiqidengji = 0;  // player level that unlocks the type
    std::string details;  // description text
    int leixing = 0;      // customer kind; 2 orders three courses
};

// What level play reads of the player model when the level starts.
struct LevelPlayer {
    int currentLevel = 1;                    // the level being played, counted from 1
    int frontierLevel = 1;                   // the highest unlocked level
    int levelStars = 0;                      // stars already held for this level
    std::array<int, 15> facilityLevel{};     // ch(k), k = 1..14
    std::array<int, 15> facilityQuality{};   // pz(k)
    std::array<int, 6> decorationQuality{};  // zs(n), n = 1..5
    std::array<int, 13> stock{};             // ingredient 1..12
    std::array<int, 5> items{};              // in-level item 1..4
    bool appstore = false;                   // the channel "appstore"
    // Store keys that level play reads and writes.
    int normalGuide1 = 0;   // "normalGuide_1"
    int shortageFirst = 0;  // "shicaibuzu_first"
    int shortageTwo = 0;    // "shicaibuzu_two"
    int drinksUsed = 0;     // "yinliaoshiyong_num"
    int storedQuality = 0;  // "pinzhi"

    int ch(int k) const { return k >= 1 && k <= 14 ? facilityLevel[k] : 0; }
    int pz(int k) const { return k >= 1 && k <= 14 ? facilityQuality[k] : 0; }
    int zs(int n) const { return n >= 1 && n <= 5 ? decorationQuality[n] : 0; }
    int stockOf(int id) const { return id >= 1 && id <= 12 ? stock[id] : 0; }
};

// Where the view puts the belt: x values in the pots' own coordinate.
struct LevelGeometry {
    float screenWidth = 850.0f;  // design width of the window
    // x at which a pot on the belt stands in front of seat 0..5.
    std::array<float, 6> deliveryX{400.0f, 520.0f, 280.0f, 640.0f, 160.0f, 760.0f};
    float beltPanelAX = 0.0f;     // home x of the belt's two panels
    float beltPanelBX = 1000.0f;  // home x of the second panel
};

// Durations in seconds of what level play waits for, read by the view from the animation data.
struct LevelTimeline {
    float eat = 2.0f;               // a customer's eating movement ("%s03")
    float watchLoop = 1.0f;         // one loop of watching a pot come ("%s04")
    float disappointed = 1.0f;      // a pot taken by another ("%s06")
    float coinFlight = 1.0f;        // a coin's flight to the counter
    float coinLand = 0.5f;          // a pay coin's landing movement ("dxiushoujinbi")
    float tipCoinLand = 0.5f;       // the tip coin's landing movement
    float tipCoinDelay = 0.1f;      // the tip coin waits before it flies
    float tipPay = 0.5f;            // a tipping customer pays this long after the meal
    float coinTapPulse = 0.2f;      // a tapped coin shrinks and grows back before it flies
    float coinAutoCollect = 6.0f;   // an untapped coin flies by itself
    float leaveFade = 0.5f;         // a figure fading out (item 1 pays when it has gone)
    float rushBanner = 2.5f;        // the rush banner passing
    float drinkFlight = 0.5f;       // a drink flying to its customer
    float touchRestore = 0.1f;      // the make button takes touches again
    float itemNote = 2.0f;          // an item's bubble stays up
    float winDelay = 1.5f;          // from the win to the bonus coins
    float bonusCoinStagger = 0.1f;  // bonus coin k waits k times this
    float bonusCoinFlight = 1.0f;   // a bonus coin's flight to the counter
    float signDelay = 1.0f;         // from the last bonus coin to the closing sign
    float signDrop = 0.8f;          // the closing sign dropping in
    // Per-movement durations of the customer figures by full name ("nanke03"), when the view
    // knows them; movements not listed take the values above.
    std::unordered_map<std::string, float> figureMovements;

    // The duration of a figure movement by name, or fallback when it is not listed.
    float figure(const std::string& movement, float fallback) const;
};

// Everything a level is prepared from.
struct LevelSetup {
    LevelData level;  // the level's record
    std::vector<int> levelUnlockTypes;  // "kaiqileixing" of level rows 1, 2, ... in file order
    std::vector<RecipeRow> recipes;  // every recipe row in table order
    std::vector<IngredientRow> ingredients;  // the ingredient rows
    std::vector<CustomerRow> customers;  // the customer type rows
    LevelPlayer player;  // the player's values
    LevelGeometry geometry;  // where the view puts the belt
    LevelTimeline timeline;  // animation durations
    long seed = 0;  // the random seed: the device time in seconds when the level is prepared
};

}  // namespace level
