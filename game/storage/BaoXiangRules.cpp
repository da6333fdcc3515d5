/*
 * These functions decide chest draws from plain numbers and table rows, with no screen or stored
 * state, so equal input gives equal results. A draw runs through them in order: freeShiCai or
 * freeZhuangShi supplies the free flag, planDraw picks the request kind, prizeIds reads the answer
 * for that kind, and the prize functions turn ids into credits. The kind number ties these steps
 * together, so a new kind has to be handled in drawPrice, planDraw, prizeIds and prizesPurchase
 * alike.
 */
#include "game/storage/BaoXiangRules.h"

#include <algorithm>
#include <climits>

#include <rapidjson/document.h>

#include "game/shell/JsonReader.h"
#include "game/shell/SXml.h"

namespace baoxiang {
namespace {

constexpr int kCoins = 209;
constexpr int kDaySeconds = 86400;
constexpr int kTenDraws = 10;
constexpr int kSpots = 5;

}  // namespace

bool freeShiCai(int sccjcs, int sccjtime, int now) { return sccjcs >= 1 && now >= sccjtime; }

bool freeZhuangShi(int zscjtime, int now) { return now >= zscjtime; }

bool chestDot(int guanKaTh, int sccjcs, int sccjtime, int zscjtime, int now) {
    return guanKaTh >= kFromLevel && (freeZhuangShi(zscjtime, now) || freeShiCai(sccjcs, sccjtime, now));
}

// The double remainder keeps r within 0 to 9 even for a negative counter. A counter of 24 gives r
// = 4 and 5 draws left; 19 gives r = 9, the special draw.
Marker marker(int zscjcs) {
    const int r = ((zscjcs % 10) + 10) % 10;
    return r == 9 ? Marker{true, 0} : Marker{false, 9 - r};
}

int drawPrice(int caozuo) {
    switch (caozuo) {
        case 3: return 16;
        case 4: return 68;
        case 5: return 650;
        default: return 0;
    }
}

// Diamonds are checked before the day's count, so a player short of both gets NeedDiamonds. A
// ten-draw needs just one draw left: with a counter of 4 it is sent and leaves 0.
DrawPlan planDraw(Chest chest, bool free, int diamonds, int counter) {
    if (free && chest != Chest::ZhuangShiTen) return {Gate::Send, chest == Chest::ShiCai ? 1 : 2, counter};
    const int caozuo = chest == Chest::ShiCai ? 3 : chest == Chest::ZhuangShi ? 4 : 5;
    if (diamonds < drawPrice(caozuo)) return {Gate::NeedDiamonds, caozuo, counter};
    if (counter < 1) return {Gate::Exhausted, caozuo, counter};
    const int used = caozuo == 5 ? kTenDraws : 1;
    return {Gate::Send, caozuo, std::max(0, counter - used)};
}

// A missing or negative "lengthID" yields no ids, as the count then falls to 0 or below.
std::vector<int> prizeIds(const rapidjson::Value& result, int caozuo) {
    std::vector<int> ids;
    const rapidjson::Value* table = json::array(result, "prizeID_table");
    if (!table) return ids;
    const int stated = json::getInt(result, "lengthID").value_or(0);
    const int single = caozuo == 2 || caozuo == 4 ? 1 : kMaxPrizes;
    const int count = std::min({stated, kMaxPrizes, single, static_cast<int>(table->Size())});
    for (int i = 0; i < count; ++i) {
        const std::optional<int> id = json::asInt((*table)[static_cast<rapidjson::SizeType>(i)]);
        if (id && *id > 0) ids.push_back(*id);
    }
    return ids;
}

int shiCaiSpot(int i, int count) {
    if (count == 3) return i + 1;
    if (count < 3) return i + 4;
    return std::min(i + 1, kSpots);
}

// The clamp to a quarter of INT_MAX leaves room for a factor of up to 4 without overflow.
ShiCaiPrize shiCaiPrize(const SXml& prizes, int prizeId, int factor) {
    const SXml::Row* row = prizes.dictionaryForKey(prizeId);
    if (!row) return {};
    const int type = prizes.getIntFoyID(prizeId, "type", 0);
    const int amount = std::clamp(prizes.getIntFoyID(prizeId, "amount", 0), 0, INT_MAX / 4) * factor;
    if (type == kCoins) return {amount, 0, 0};
    return {0, type, amount};
}

// Days are capped at 6213, so that 6213 * 86400 * 4 still fits an int.
ZhuangShiPrize zhuangShiPrize(const SXml& prizes, int prizeId, int factor) {
    if (!prizes.dictionaryForKey(prizeId)) return {};
    const int days = std::clamp(prizes.getIntFoyID(prizeId, "maxtime", 0), 0, INT_MAX / kDaySeconds / 4);
    return {prizes.getIntFoyID(prizeId, "zsid", 0), days * kDaySeconds * factor, prizes.getIntFoyID(prizeId, "quality", 0)};
}

// Repeated ids are not merged: each adds its own grant.
Purchase prizesPurchase(const SXml& prizes, const SXml& decorationPrizes, int caozuo, const std::vector<int>& ids,
                        int diamonds) {
    Purchase p;
    p.diamonds = diamonds;
    const bool ingredients = caozuo == 1 || caozuo == 3;
    for (const int id : ids) {
        if (ingredients) {
            const ShiCaiPrize prize = shiCaiPrize(prizes, id, 1);
            if (prize.coins != 0) p.grants.push_back({Goods::Coins, 0, prize.coins});
            if (prize.ingredient > 0) p.grants.push_back({Goods::Ingredient, prize.ingredient, prize.amount});
        } else if (const ZhuangShiPrize prize = zhuangShiPrize(decorationPrizes, id, 1); prize.zsid > 0) {
            p.grants.push_back({Goods::Decoration, prize.zsid, prize.seconds});
        }
    }
    return p;
}

}  // namespace baoxiang
