/*
 * Turns shop table rows into plain structs, bounds the quantity a panel may choose, and carries
 * out purchases on the player model. A row goes from its reader to buyProp, buyFood or
 * buyDecoration, which puts the charge and the grant into one Purchase and passes it to UserData.
 * Nothing is kept between calls: daily counts, diamonds and stocks live in UserData. layoutPage
 * stands apart from this and is plain arithmetic on a cell count.
 */
#include "game/shop/ShopRules.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/platform/UMClickAgent.h"
#include "game/shell/SXml.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

namespace shoprules {
namespace {

// A missing column reads as 0, the same as a stored 0, so callers cannot tell the two apart.
int intOf(const SXml::Row& row, std::string_view name) {
    const auto text = row.find(name);
    return text ? SXml::toInt(*text) : 0;
}

// Returns a copy, so the structs do not depend on the table staying loaded.
std::string textOf(const SXml::Row& row, std::string_view name) {
    const auto text = row.find(name);
    return text ? std::string(*text) : std::string();
}

// The analytics event of a diamond purchase.
void diamondsUsed(const std::string& label) { UMClickAgent::onEvent("zuanshiuse", label); }

// The cell rows of a page: two cells a row, a last half row counting as one.
int gridRows(int count) { return count / 2 + (count % 2 != 0 ? 1 : 0); }

}  // namespace

std::vector<propData> readProps(const SXml& table) {
    std::vector<propData> rows;
    for (const SXml::Row& r : table.getDict()) {
        propData p;
        p.id = intOf(r, "id");
        p.buyrestrictions = intOf(r, "buyrestrictions");
        p.price = intOf(r, "price");
        p.buynumber = intOf(r, "buynumber");
        p.threegains = intOf(r, "threegains");
        p.name = textOf(r, "name");
        p.icon = textOf(r, "icon");
        p.note = textOf(r, "note");
        rows.push_back(std::move(p));
    }
    return rows;
}

std::vector<foodData> readFoods(const SXml& table) {
    std::vector<foodData> rows;
    for (const SXml::Row& r : table.getDict()) {
        foodData f;
        f.id = intOf(r, "id");
        f.type = intOf(r, "type");
        f.price = intOf(r, "price");
        f.amount = intOf(r, "amount");
        f.name = textOf(r, "name");
        f.icon = textOf(r, "icon");
        f.note = textOf(r, "note");
        rows.push_back(std::move(f));
    }
    return rows;
}

std::vector<decorationData> readDecorations(const SXml& table, int dayGroup) {
    std::vector<decorationData> rows;
    for (const SXml::Row& r : table.getDict()) {
        // A row without "everydaytype" reads as group 0 and is therefore kept only when dayGroup
        // is 0.
        if (intOf(r, "everydaytype") != dayGroup) continue;
        decorationData d;
        d.id = intOf(r, "id");
        d.type = intOf(r, "type");
        d.price = intOf(r, "price");
        d.time = intOf(r, "time");
        d.yuanjia = intOf(r, "yuanjia");
        d.zcname = textOf(r, "zcname");
        d.name = textOf(r, "name");
        d.icon = textOf(r, "icon");
        d.note = textOf(r, "note");
        rows.push_back(std::move(d));
    }
    return rows;
}

// Asks the shared player model, whereas buyProp checks the user it is given.
int limitLeft(int id) { return Singleton<UserData>::getInstance()->getPurchasesLeft(id); }

bool limitUsedUp(const propData& row) { return row.buyrestrictions == 1 && limitLeft(row.id) < 1; }

int buyMax(Kind kind, const propData* item) {
    if (kind == Kind::Decoration) return 1;
    // A negative daily count becomes 0, and a null item falls through to 99. With a max of 0,
    // countUp(1, 0) gives 0, which buyProp turns away by its first test.
    if (kind == Kind::Item && item && item->buyrestrictions == 1) return std::max(limitLeft(item->id), 0);
    return kItemCap;
}

int countUp(int count, int max) { return std::min(max, count + 1); }

int countDown(int count) { return std::max(1, count - 1); }

Outcome buyProp(UserData& user, const propData& row, int count) {
    if (count < 1) return Outcome::LimitReached;
    Purchase p;
    p.diamonds = row.price * count;
    // Only the value 1 marks a limited item. This branch tests neither the diamonds nor the stock
    // held; a refusal by purchase() below is what reports NoDiamonds here.
    if (row.buyrestrictions == 1) {
        // The daily count is what may be bought: never more, so it never goes below 0.
        if (user.getPurchasesLeft(row.id) < count) return Outcome::LimitReached;
        p.limitItem = row.id;
        p.limitUses = count;
        // The coin pack is credited as coins, not as an item: 2 packs with threegains 500 grant
        // 1000 coins, while the daily limit still counts 2 uses of the pack's own id.
        if (row.id == kCoinPackItem) p.grants.push_back({Goods::Coins, 0, count * row.threegains});
        else p.grants.push_back({Goods::Item, row.id, count});
    } else {
        // Diamonds are tested before the cap, so a player short of diamonds with a full stock gets
        // NoDiamonds.
        if (user.getZuanShi() < p.diamonds) return Outcome::NoDiamonds;
        if (user.getGameDaoJuNum(row.id) >= kItemCap) return Outcome::Full;
        p.grants.push_back({Goods::Item, row.id, count});
    }
    if (user.purchase(p) != PurchaseResult::Bought) return Outcome::NoDiamonds;
    diamondsUsed("goumaidaoju_" + std::to_string(row.id));
    return Outcome::Bought;
}

Outcome buyFood(UserData& user, const foodData& row, int count) {
    const int total = row.price * count;
    if (user.getZuanShi() < total) return Outcome::NoDiamonds;
    const auto& stock = user.getCailiaoData();
    // The ingredient type doubles as the index into the stock list; a type outside the list counts
    // as none held.
    const int held = row.type >= 0 && row.type < static_cast<int>(stock.size()) ? stock[row.type].num : 0;
    if (held >= kIngredientCap) return Outcome::Full;
    Purchase p;
    p.diamonds = total;
    // With price 10, amount 5 and count 3, 30 diamonds buy 15 units.
    p.grants.push_back({Goods::Ingredient, row.type, count * row.amount});
    user.purchase(p);
    diamondsUsed("goumaiCailiao_" + std::to_string(row.type));
    return Outcome::Bought;
}

Outcome buyDecoration(UserData& user, const decorationData& row, int count) {
    Purchase p;
    p.diamonds = row.price * count;
    // The grant is a duration in seconds, 86400 to the day: one purchase of 7 days grants 604800.
    p.grants.push_back({Goods::Decoration, row.id, count * row.time * 86400});
    if (user.purchase(p) != PurchaseResult::Bought) return Outcome::NoDiamonds;
    diamondsUsed("goumaiZhuangShi_" + std::to_string(row.id));
    return Outcome::Bought;
}

PageGrid layoutPage(int count, float viewHeight, bool decorations) {
    PageGrid grid;
    const int rows = gridRows(count);
    const float rowHeight = decorations ? 127.0f : 104.0f;
    const float top = decorations ? 230.0f : 270.0f;
    grid.contentHeight = rows * rowHeight + (decorations ? 45.0f : 0.0f);
    // Shifts the cells so that the first row keeps its distance from the content's top edge. Five
    // items in a view 300 high make 3 rows and 312 of content, so lift is 12 and the rows sit at
    // 282, 178 and 74. Content shorter than the view gives a negative lift.
    const float lift = grid.contentHeight - viewHeight;
    // Every row gets its cell (a table longer than ten rows scrolls further).
    for (int j = 0; j < count; ++j) {
        const int column = j % 2;
        const int row = j / 2;
        grid.cells.emplace_back(159.0f + 327.0f * column, top - rowHeight * row + lift);
    }
    return grid;
}

}  // namespace shoprules
