/*
 * Turns table rows, the server clock and the VIP level into answers the market screen can act on.
 * The functions keep no state between calls, and sell alone changes anything, passing one Purchase
 * to the UserData it is given. The clock functions build on period, and sell takes its amount from
 * priceOf, so a price shown through priceOf matches the charge.
 */
#include "game/shop/ShenmiRules.h"

#include "game/shell/GameTools.h"
#include "game/shell/SXml.h"
#include "game/shell/UserData.h"

namespace shenmirules {
namespace {

constexpr int kSecondsPerDay = 86400;

int intOf(const SXml::Row& row, std::string_view name) { return SXml::toInt(row.find(name).value_or("")); }

}  // namespace

std::map<int, jishiData> readPage(const SXml& table) {
    std::map<int, jishiData> goods;
    for (const SXml::Row& row : table.getDict()) {
        // A repeated id shares one entry, and the later row's values replace the earlier ones.
        jishiData& g = goods[SXml::toInt(row.key())];
        g.type = intOf(row, "type");
        g.propid = intOf(row, "propid");
        g.name = std::string(row.find("name").value_or(""));
        g.num = intOf(row, "num");
        g.jinbi = intOf(row, "jinbi");
        g.zuanshi = intOf(row, "zuanshi");
    }
    return goods;
}

std::string tableName(int page) { return GameTools::numberText("xml/jishi_", page + 1, ".xml"); }

std::optional<int> period(int now, int interval) {
    if (interval <= 0) return std::nullopt;
    // With an interval of 3600, a clock of 7300 falls in period 2.
    return now / interval;
}

// Exactly on a boundary this gives the whole interval, not 0: 7200 with 3600 gives 3600, and 7300
// gives 3500.
int secondsLeft(int now, int interval) { return interval <= 0 ? 0 : interval - now % interval; }

bool refreshDue(int now, int interval, int lastPeriod) {
    const std::optional<int> p = period(now, interval);
    // Tests for a different period, not a later one, so a clock set back also makes a refresh due.
    return p && *p != lastPeriod;
}

bool vipAllows(int page, int vip, const std::vector<VIPData>& rows) {
    if (page == 0) return true;
    const std::size_t row = vip > 0 ? static_cast<std::size_t>(vip - 1) : 0;
    // A level beyond the table opens neither page 1 nor page 2.
    if (row >= rows.size()) return false;
    return (page == 1 ? rows[row].viptq_7 : rows[row].viptq_8) == 1;
}

std::string vipBubble(int page) { return page == 1 ? "xuyaovip3yishang" : "xuyaovip5yishang"; }

std::optional<int> slotOf(int page, int slot) {
    if (page < 0 || page >= kPages || slot < 1 || slot > kSlotsPerPage) return std::nullopt;
    // Page 2, slot 6 gives 2 * 6 + 6 - 1 = 17, the last slot.
    return page * kSlotsPerPage + slot - 1;
}

std::string indexParam(int page, int slot) { return std::string(static_cast<std::size_t>(page), 's') + std::to_string(slot); }

Price priceOf(const jishiData& row) {
    if (row.jinbi > 0) return {true, row.jinbi};
    return {false, row.zuanshi > 0 ? row.zuanshi : 0};
}

void sell(UserData& user, const jishiData& row) {
    const Price price = priceOf(row);
    Purchase p;
    // The server has taken the order: it is charged as far as the money held goes.
    p.settled = true;
    (price.coins ? p.coins : p.diamonds) = price.amount;
    if (row.type == 1) p.grants.push_back({Goods::Ingredient, row.propid, row.num});
    else if (row.type == 2) p.grants.push_back({Goods::Item, row.propid, row.num});
    else if (row.type == 3) p.grants.push_back({Goods::Decoration, row.propid, row.num * kSecondsPerDay});
    user.purchase(p);
}

}  // namespace shenmirules
