/*
 * Computes what the dialog pages show and charge, without touching a widget. Purchases are only
 * described here, as a list of grants in which a negative number takes something away; the caller
 * hands them to UserData, which books them. A sweep passes through several of these functions:
 * saoDangCount sets the runs, saoDangRange the limits, drawSaoDangRun the results, and
 * sweepPurchase turns the results into one booking. The rest filters ingredients, checks names and
 * reads the other players' results.
 */
#include "game/level/PauseLayerRules.h"

#include <algorithm>

#include "engine/services/Random.h"
#include "engine/ui/widgets/Utf8.h"
#include "game/shell/GameTools.h"
#include "game/shell/JsonReader.h"
#include "game/shell/SXml.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

namespace pauserules {

Purchase restockPurchase(int ingredient) {
    Purchase p;
    p.diamonds = kRestockDiamonds;
    p.grants.push_back({Goods::Ingredient, ingredient, kRestockUnits});
    return p;
}

// Whole division drops the remainder, so 4 stamina gives 0 runs and 17 gives 3.
int saoDangCount(int stamina) { return std::min(stamina / kLevelStamina, kMaxSweepRuns); }

Purchase sweepPurchase(std::span<const SaoDangRun> runs) {
    Purchase p;
    // A negative grant takes stamina: 3 runs book -15 in the same purchase as their rewards.
    p.grants.push_back({Goods::Stamina, 0, -kLevelStamina * static_cast<int>(runs.size())});
    for (const SaoDangRun& run : runs) {
        p.grants.push_back({Goods::Coins, 0, run.gold});
        p.grants.push_back({Goods::Ingredient, run.shiCaiID, run.amount});
        if (run.bonusItem) p.grants.push_back({Goods::Item, kSweepItem, 1});
    }
    return p;
}

std::pair<int, int> saoDangRange(std::string_view text) {
    const std::vector<std::string> pieces = GameTools::splitString(std::string(text), ',');
    // "5,8" gives 5 to 8, while a text with one piece or three falls back to 1 to 10.
    if (pieces.size() != 2) return {1, 10};
    return {SXml::toInt(pieces[0]), SXml::toInt(pieces[1])};
}

SaoDangRun drawSaoDangRun(int pingjia1, int pingjia2, int minAmount, int maxAmount) {
    // Every run draws four numbers whatever the table holds, so one seed gives one sweep.
    const long r1 = engine::Random::next();
    const long r2 = engine::Random::next();
    const long r3 = engine::Random::next();
    const long r4 = engine::Random::next();
    const int floor = 3 * pingjia1 / 5;
    // The upper threshold itself is not reached: with thresholds 100 and 200 the floor is 60 and
    // the span 140, so the gold lies between 60 and 199. The amount span adds 1, so its maximum
    // can be drawn.
    const long goldSpan = static_cast<long>(pingjia2) - floor;
    const long amountSpan = static_cast<long>(maxAmount) - minAmount + 1;
    SaoDangRun run;
    // The test on the span also keeps the remainder from dividing by zero.
    run.gold = goldSpan > 0 ? floor + static_cast<int>(r1 % goldSpan) : floor;
    run.amount = amountSpan > 0 ? minAmount + static_cast<int>(r2 % amountSpan) : minAmount;
    run.bonusItem = r3 % 10 < 3;
    run.shiCaiID = static_cast<int>(r4 % 10) + 3;
    return run;
}

std::vector<int> reminderList(const std::vector<int>& ingredients, const std::function<int(int)>& stock,
                              int threshold) {
    std::vector<int> list;
    for (const int id : ingredients) {
        if (id != 1 && id != 2 && stock(id) <= threshold) list.push_back(id);
    }
    return list;
}

NameCheck checkNickname(const std::string& name, const std::vector<std::string>& blocked) {
    // Counts bytes, not characters: with Chinese characters of three bytes each, one is too short
    // and four are the most that fit.
    if (name.size() < kNameMinBytes || name.size() > kNameMaxBytes) return NameCheck::WrongLength;
    // The server refuses control characters and text that is not UTF-8: so does the device.
    const bool control = std::any_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, the bytes of multi-byte characters are negative and would count as
        // control characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    if (control || !engine::ui::utf8WellFormed(name)) return NameCheck::Blocked;
    const bool hit = std::any_of(blocked.begin(), blocked.end(), [&name](const std::string& w) {
        // An empty word is found in every name, so a blank table row would block them all.
        return !w.empty() && name.find(w) != std::string::npos;
    });
    return hit ? NameCheck::Blocked : NameCheck::Accepted;
}

std::optional<std::vector<GuanKaUsers>> readZhanQian(std::string_view body) {
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    // No value means the answer was unusable; a good answer without players gives an empty list
    // instead.
    if (!result || json::getInt(*result, "status") != 1) return std::nullopt;
    const rapidjson::Value* list = json::array(*result, "wanjia_list");
    if (!list) return std::nullopt;
    const int count = json::getInt(*result, "wanjia_list_count").value_or(0);
    std::vector<GuanKaUsers> players;
    // A negative count is raised to 0 before the cast, since as an unsigned number it would turn
    // huge and let the whole list through.
    const rapidjson::SizeType n = std::min<rapidjson::SizeType>(list->Size(), static_cast<rapidjson::SizeType>(std::max(count, 0)));
    for (rapidjson::SizeType i = 0; i < n; ++i) {
        const rapidjson::Value& entry = (*list)[i];
        const std::optional<int> userID = json::getInt(entry, "userID");
        const std::optional<int> touxiang = json::getInt(entry, "touxiang");
        if (userID && touxiang) players.push_back({*userID, *touxiang});
    }
    return players;
}

const std::vector<GuanKaUsers>* guanKaUsersOf(const UserData& user, int levelId) {
    // Level ids start at 1 and the cache at 0, so level 1 reads entry 0. Ids below 1 are refused
    // before the cast to unsigned.
    if (levelId < 1 || static_cast<std::size_t>(levelId) > user.getSocial().guanKaUsers.size()) return nullptr;
    return &user.getSocial().guanKaUsers[static_cast<std::size_t>(levelId) - 1];
}

}  // namespace pauserules
