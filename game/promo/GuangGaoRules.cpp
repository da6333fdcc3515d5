/*
 * Reduces the promotion table to the ids an opening may show and picks where in that list it
 * starts. The rows from readRows go into candidates together with a Moment, and the length of the
 * resulting list goes into chooseBatch. The first index it returns counts into that sorted list,
 * not into the table. Nothing is stored here: the previous opening's time and batch come in as
 * arguments.
 */
#include "game/promo/GuangGaoRules.h"

#include <algorithm>

#include "game/shell/GameTools.h"
#include "game/shell/SXml.h"

namespace guanggao {
namespace {

constexpr int kDaySeconds = 86400;

std::string text(const SXml::Row& row, const char* name) { return std::string(row.find(name).value_or("")); }
int number(const SXml::Row& row, const char* name) { return SXml::toInt(row.find(name).value_or("")); }

}  // namespace

std::vector<guanggaoData> readRows(const SXml& table) {
    std::vector<guanggaoData> rows;
    for (const SXml::Row& row : table.getDict()) {
        rows.push_back({number(row, "id"), text(row, "name"), number(row, "youxianji"), number(row, "type"),
                        text(row, "beizhu")});
    }
    return rows;
}

bool onDate(const std::string& beizhu, int month, int day) {
    for (const std::string& pair : GameTools::splitString(beizhu, ';')) {
        const std::vector<std::string> parts = GameTools::splitString(pair, ',');
        // A pair with more or fewer than two parts is skipped, not an error. "5,1;10,1" matches 1
        // May and 1 October.
        if (parts.size() == 2 && SXml::toInt(parts[0]) == month && SXml::toInt(parts[1]) == day) return true;
    }
    return false;
}

bool isCandidate(const guanggaoData& row, const Moment& at) {
    switch (row.type) {
    case kNoVipDiamonds:
        return at.vipDiamonds == 0;
    case kOnDates:
        return onDate(row.beizhu, at.month, at.day);
    case kBelowVip:
        return at.vip < SXml::toInt(row.beizhu);
    case kDaysSinceLogin:
        // Widened before subtracting so the difference cannot overflow int. The division drops the
        // remainder: with beizhu 3, a login 345599 s ago is 3 days and passes, and at 345600 s it
        // is 4 and fails.
        return (static_cast<long long>(at.now) - at.dengLuTime) / kDaySeconds <= SXml::toInt(row.beizhu);
    case kAlways:
        return true;
    default:
        return false;
    }
}

std::vector<int> candidates(const std::vector<guanggaoData>& rows, const Moment& at) {
    std::vector<const guanggaoData*> chosen;
    for (const guanggaoData& row : rows) {
        if (row.id == kDormantId || row.id < 1 || row.id > kPanels) continue;
        if (isCandidate(row, at)) chosen.push_back(&row);
    }
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const guanggaoData* a, const guanggaoData* b) { return a->youxianji < b->youxianji; });
    std::vector<int> ids;
    for (const guanggaoData* row : chosen) ids.push_back(row->id);
    return ids;
}

// With 7 candidates and close openings, the batches start at 0, 3 and 6. With exactly 3, batch 2
// would be empty, so the count must be greater. After batch 3 nothing follows until the gap
// exceeds kCycleSeconds.
std::optional<Batch> chooseBatch(int now, int last, int shown, int n) {
    if (static_cast<long long>(now) - last > kCycleSeconds) return Batch{1, 0};
    if (shown == 1 && n > kBatchSize) return Batch{2, kBatchSize};
    if (shown == 2 && n > 2 * kBatchSize) return Batch{3, 2 * kBatchSize};
    return std::nullopt;
}

}  // namespace guanggao
