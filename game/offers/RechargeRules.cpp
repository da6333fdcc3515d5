/*
 * Works out what the recharge and offer screens show from plain numbers and table rows, without
 * touching a widget. The level, progress and badge functions depend on their arguments alone,
 * while privilegeText and tipName also look up text in the word list and the XML tables. giftClaim
 * builds its grants with the same rewards parser that feeds the icons, so the gift shown and the
 * gift granted are read alike.
 */
#include "game/offers/RechargeRules.h"

#include <algorithm>
#include <cstdio>

#include "game/shell/GameTools.h"
#include "game/shell/SXml.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserDataRecords.h"
#include "game/shell/Words.h"

namespace recharge {
namespace {

constexpr int kTopVip = 5;
constexpr int kLastPage = 4;
constexpr int kFirstPack = 5001;
constexpr int kFirstDecoration = 2001;
constexpr int kFirstIngredient = 1001;
constexpr int kItemsBelow = 100;

std::string cell(const char* table, int id, const char* column) {
    return Singleton<SXmlManage>::getInstance()->getXmlCCStringForName(table, std::to_string(id), column);
}

// Replaces every "%%" by "%", as a format would print it.
std::string unescapePercent(std::string text) {
    // The search goes on behind the sign just kept, so "%%%%" becomes "%%" and does not collapse
    // to a single "%".
    for (std::size_t at = text.find("%%"); at != std::string::npos; at = text.find("%%", at + 1)) text.erase(at, 1);
    return text;
}

// privilegeText handles 2 and 7 to 10 before it gets here; a number without a case yields 0.
int integerPrivilege(const VIPData& row, int k) {
    switch (k) {
    case 1: return row.viptq_1;
    case 3: return row.viptq_3;
    case 4: return row.viptq_4;
    case 5: return row.viptq_5;
    case 6: return row.viptq_6;
    case 11: return row.viptq_11;
    case 12: return row.viptq_12;
    default: return 0;
    }
}

}  // namespace

int nextVipShown(int vip) {
    if (vip > kTopVip - 1) return kTopVip;
    if (vip < 0) return 1;
    return vip + 1;
}

int progressRow(int vip, int rows) {
    // -1 tells the caller that there is no row to read. With 5 rows, VIP 2 gives index 2 and VIP 5
    // stays on index 4.
    if (rows <= 0) return -1;
    return std::clamp(vip, 0, rows - 1);
}

Progress progress(int accumulated, int threshold) {
    Progress p;
    p.threshold = threshold;
    // 250 of 1000 gives shown 250, missing 750 and 25 per cent; 1200 of 1000 gives 1000, 0 and
    // 100. The percentage is computed in long long because accumulated * 100 leaves the int range
    // above about 21 million.
    p.shown = std::min(threshold, accumulated);
    p.missing = std::max(threshold - accumulated, 0);
    // A row without a threshold is reached at once (no division by zero).
    p.percent = threshold <= 0 ? 100.0f
                               : static_cast<float>(std::min<long long>(static_cast<long long>(accumulated) * 100 / threshold, 100));
    p.percent = std::max(p.percent, 0.0f);
    return p;
}

Badge badge(int czShuangBei, float rmb, int goldsong) {
    // The double is tested first and hides a bonus: 6 against a price of 30 is FirstDouble
    // whatever goldsong says, while 30 against 30 goes on to goldsong.
    if (static_cast<float>(czShuangBei) < rmb) return Badge::FirstDouble;
    return goldsong != 0 ? Badge::Bonus : Badge::None;
}

std::vector<Reward> rewards(const std::string& list) {
    std::vector<Reward> out;
    for (const std::string& pair : GameTools::splitString(list, ';')) {
        const std::vector<std::string> parts = GameTools::splitString(pair, ',');
        // "3,10;7;5,2" yields (3, 10) and (5, 2).
        if (parts.size() < 2) continue;
        out.emplace_back(SXml::toInt(parts[0]), SXml::toInt(parts[1]));
    }
    return out;
}

std::vector<Reward> rewards(const std::string& list, std::size_t limit) {
    std::vector<Reward> out = rewards(list);
    if (out.size() > limit) out.resize(limit);
    return out;
}

Purchase giftClaim(const VIPData& row, bool withRewards) {
    Purchase gift;
    gift.vipGift = row.viplevel;
    if (withRewards) {
        for (const auto& [id, count] : rewards(row.viplibao)) gift.grants.push_back({Goods::Reward, id, count});
    }
    return gift;
}

std::vector<int> privileges(const std::string& xstq) {
    std::vector<int> out;
    for (const std::string& entry : GameTools::splitString(xstq, ',')) out.push_back(SXml::toInt(entry));
    return out;
}

std::string privilegeText(const VIPData& row, int k) {
    const std::string text = words::text(GameTools::numberText("viptq_", k));
    if (k == 2) {
        char number[32];
        std::snprintf(number, sizeof number, "%.1f", static_cast<double>(row.viptq_2));
        std::string filled = text;
        const std::size_t mark = filled.find("%.1f");
        // The 4 is the length of the mark "%.1f". A text "%.1f%%" with the value 1.5 ends as
        // "1.5%"; a text without the mark keeps its wording.
        if (mark != std::string::npos) filled.replace(mark, 4, number);
        return unescapePercent(filled);
    }
    if (k >= 7 && k <= 10) return unescapePercent(text);
    return unescapePercent(words::fill(text, {std::to_string(integerPrivilege(row, k))}));
}

int privilegePage(int vip) { return std::clamp(vip, 0, kLastPage); }

std::optional<std::string> tipName(int id, TipTable table, bool withIngredients) {
    // The ranges are tested from the top down, so a lower bound is enough for the first two. With
    // withIngredients set, id 1005 falls through to the ingredient table and reads its row 5.
    if (id >= kFirstPack) return cell("xml/libaobiao.xml", id, "name");
    if (id >= kFirstDecoration) {
        return cell("xml/zhuangshi.xml", id, table == TipTable::RechargeScreen ? "mingcheng" : "name");
    }
    if (id < kItemsBelow) return cell("xml/daojubiao.xml", id, "name");
    if (table == TipTable::RechargeScreen) return std::nullopt;
    if (withIngredients && id >= kFirstIngredient) return cell("xml/cailiao.xml", id - 1000, "name");
    return std::string();
}

}  // namespace recharge
