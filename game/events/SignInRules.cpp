/*
 * Computes what the two reward screens draw and pays out what they grant. The functions keep no
 * state of their own, and only creditDay and creditPairs touch the player model. For the monthly
 * calendar, monthGroup and monthLength choose the rows monthDays reads, and cellPosition places
 * them. For the seven days, readPairs parses a pack that creditPairs turns into a single purchase,
 * while rowOf and dayState arrange the list.
 */
#include "game/events/SignInRules.h"

#include <algorithm>
#include <climits>

#include "game/shell/GameTools.h"
#include "game/shell/JsonReader.h"
#include "game/shell/Purchase.h"
#include "game/shell/SXml.h"
#include "game/shell/UserData.h"

namespace signin {
namespace {

constexpr int kGroupSpan = 100;
constexpr int kVipExperience = 8;
constexpr int kCoins = 9;
constexpr int kDiamonds = 10;
constexpr long long kDaySeconds = 86400;
// Levels above this one show the top threshold as reached.
constexpr int kTopShownLevel = 4;

int intOf(const SXml::Row& row, std::string_view name) { return SXml::toInt(row.find(name).value_or("")); }

}  // namespace

// The result is a value inside doc, so the caller must keep doc alive while reading it. An answer
// without a status compares unequal to 1 and is refused.
const rapidjson::Value* acceptedResult(rapidjson::Document& doc, NetState state, std::string_view body) {
    if (state != NetState::Success) return nullptr;
    const rapidjson::Value* result = json::resultObject(doc, body);
    return result && json::getInt(*result, "status") == 1 ? result : nullptr;
}

bool isMonth(int month) { return month >= 1 && month <= 12; }

int monthLength(int month) {
    switch (month) {
    case 2:
        return 29;
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    // A number that is no month also ends here; isMonth is the check for that.
    default:
        return 30;
    }
}

// March, June, September and December share group 1, January falls in group 2 and February in
// group 3.
int monthGroup(int month) { return month % 3 + 1; }

std::vector<Day> monthDays(const SXml& table, int group, int length) {
    std::vector<Day> days;
    for (const SXml::Row& row : table.getDict()) {
        const int id = SXml::toInt(row.key());
        // Id 215 is group 2, day 15. Rows of other groups are passed over without ending the loop.
        if (id / kGroupSpan != group) continue;
        const Day day{id % kGroupSpan, intOf(row, "type"), intOf(row, "type2"), intOf(row, "vip_num"), intOf(row, "number")};
        // Stopping here relies on a group's rows being in ascending day order: in February row 330
        // ends the list.
        if (day.day > length) break;
        // A row numbered day 0 has no cell.
        if (day.day >= 1) days.push_back(day);
    }
    return days;
}

int creditCount(const Day& day, int vip) {
    const bool doubled = day.vipNum > 0 && vip >= day.vipNum;
    // Doubled in 64 bits and capped, so a huge count cannot wrap. A count of 5 with VIP level 2
    // gives 5 at level 1 and 10 at level 2.
    return doubled ? static_cast<int>(std::min<long long>(2LL * day.number, INT_MAX)) : day.number;
}

engine::Vec2 cellPosition(const engine::Vec2& first, float columnStep, float rowStep, int d) {
    // Day 10 has index 9 and lands one column and one row from day 1. A day below 1 takes day 1's
    // place.
    const int index = std::max(0, d - 1);
    return {first.x + columnStep * static_cast<float>(index % kDaysPerRow),
            first.y - rowStep * static_cast<float>(index / kDaysPerRow)};
}

void creditDay(UserData& user, const Day& day) {
    const int count = creditCount(day, user.getVIP());
    switch (static_cast<RewardType>(day.type)) {
    case RewardType::Ingredient:
        user.setCailiaoNum(day.type2, count);
        break;
    case RewardType::Item:
        if (day.type2 == kCoins) {
            user.setJiaJinBi(count);
        } else if (day.type2 == kDiamonds) {
            user.setJiaZuanShi(count);
        } else {
            user.setGameDaoJuNum(day.type2, count);
        }
        break;
    case RewardType::Decoration:
        // The count is passed on unchanged, already in seconds, whereas creditPairs receives days
        // and converts them.
        user.HuoDeZhuangShi(day.type2, count);
        break;
    }
}

std::vector<Pair> readPairs(std::string_view text) {
    std::vector<Pair> pairs;
    for (const std::string& piece : GameTools::splitString(std::string(text), ';')) {
        const std::vector<std::string> parts = GameTools::splitString(piece, ',');
        if (parts.size() != 2) continue;
        pairs.push_back({SXml::toInt(parts[0]), SXml::toInt(parts[1])});
    }
    return pairs;
}

int rowOf(int d, int claimed) {
    const int c = std::clamp(claimed, 0, kSevenDays);
    // With 2 claimed, day 3 gets row 1 and days 1 and 2 get rows 6 and 7. With all 7 claimed the
    // order is the same as with none.
    return ((d - 1 - c + kSevenDays) % kSevenDays + kSevenDays) % kSevenDays + 1;
}

DayState dayState(int d, int claimed, bool claimedToday) {
    if (d <= claimed) return DayState::Claimed;
    if (d == claimed + 1) return claimedToday ? DayState::Tomorrow : DayState::Open;
    return DayState::Later;
}

void creditPairs(UserData& user, const std::vector<Pair>& pairs) {
    Purchase pack;
    for (const Pair& p : pairs) {
        if (p.id >= kFirstDecoration) {
            // The product is 64-bit and clamped to the int a grant takes: 24855 days still fit,
            // 24856 do not.
            pack.grants.push_back({Goods::Decoration, p.id,
                                   static_cast<int>(std::clamp(p.count * kDaySeconds, static_cast<long long>(INT_MIN),
                                                               static_cast<long long>(INT_MAX)))});
        } else if (p.id == kVipExperience) {
            pack.grants.push_back({Goods::VipExperience, 0, p.count});
        } else if (p.id == kDiamonds) {
            pack.grants.push_back({Goods::Diamonds, 0, p.count});
        } else if (p.id == kCoins) {
            pack.grants.push_back({Goods::Coins, 0, p.count});
        } else {
            pack.grants.push_back({Goods::Item, p.id, p.count});
        }
    }
    user.purchase(pack);
}

int secondsLeft(int endTime, int now) {
    return static_cast<int>(std::clamp(static_cast<long long>(endTime) - now, 0LL, static_cast<long long>(INT_MAX)));
}

VipProgress vipProgress(const std::vector<VIPData>& levels, int vip, int accumulated, bool capped) {
    VipProgress p;
    if (!levels.empty()) {
        // The row at index vip holds the threshold for leaving that level; a level past the table
        // uses the last row.
        const std::size_t row = std::min(static_cast<std::size_t>(std::max(0, vip)), levels.size() - 1);
        p.threshold = levels[row].czzhuanshi;
    }
    const bool top = vip > kTopShownLevel;
    p.shown = capped && top ? p.threshold : accumulated;
    // Levels 4 and 5 both show 5 as the next level.
    p.next = top ? kTopShownLevel + 1 : vip + 1;
    // Without a threshold there is nothing left to reach.
    p.percent = p.threshold > 0 ? static_cast<int>(std::clamp(static_cast<long long>(p.shown) * 100 / p.threshold, 0LL, 100LL)) : 100;
    p.remaining = std::max(0, static_cast<int>(std::min<long long>(static_cast<long long>(p.threshold) - p.shown, INT_MAX)));
    return p;
}

}  // namespace signin
