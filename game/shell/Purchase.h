// One purchase in the player model: what it costs, what it grants, the daily count it uses and
// the marks it sets. UserData::purchase writes all of it in one all-or-nothing store batch, so a
// crash between its writes never hands out goods without the charge or charges for nothing.
#pragma once

#include <optional>
#include <vector>

// The items whose purchases are limited per day: the coin pack and the big stamina pack.
inline constexpr int kCoinPackItem = 9;
inline constexpr int kStaminaPackItem = 5;

// The kinds of goods a purchase grants (or takes back, as a sale does).
enum class Goods {
    Item,            // id: item id, amount: count added, or taken when below 0 (never below 0)
    Ingredient,      // id: ingredient id, amount: count added
    Coins,           // amount: coins added (never below 0)
    Diamonds,        // amount: diamonds added (never below 0)
    Decoration,      // id: decoration id, amount: seconds of use added
    DecorationSold,  // id: decoration id, no longer owned and taken out of its slot
    DecorationWorn,  // id: decoration id, worn in its slot
    Reward,          // id: reward id, amount: count, as a gift's list names them
    Stamina,         // amount: stamina added, or taken when below 0, as the stamina rules allow
    VipExperience,   // amount: VIP diamonds accumulated (the level rises with them; told to the server)
};

// One line of what a purchase grants.
struct Grant {
    Goods goods = Goods::Item;
    int id = 0;
    int amount = 0;
};

// What a purchase costs and grants.
struct Purchase {
    int coins = 0;                    // coins charged
    int diamonds = 0;                 // diamonds charged
    std::optional<int> limitItem;     // the item whose daily count it uses
    int limitUses = 0;                // how much of that count it uses
    std::vector<Grant> grants;        // what it grants, in order
    std::optional<int> vipGift;       // the VIP level whose gift it marks claimed
    std::optional<int> mapChest;      // the map star chest (0-based) it marks claimed
    bool downloadReward = false;      // the one-time download reward: paid once ever
    bool firstChest = false;          // marks the player's first result chest taken
    bool settled = false;             // the server took the order: charged as far as held
};

// What a purchase did.
enum class PurchaseResult {
    Bought,        // charged and granted in one batch
    LimitReached,  // the daily count left is less than it uses: nothing changed
    NotEnough,     // fewer coins or diamonds than the price: nothing changed
    AlreadyPaid,   // a one-time reward already paid: nothing changed
};
