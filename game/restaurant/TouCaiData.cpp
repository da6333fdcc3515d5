/*
 * Turns the server's visit and steal answers into plain values and works out what follows from
 * them, without touching a screen or keeping any state. The visit screen takes the friend's values
 * from readWanJia and sends the number outcome gives with its steal request. The answer to that
 * request goes through readTouCai, whose filtered haul is the one list that both stolenPurchase
 * credits and the popup lays out with cellPosition.
 */
#include "game/restaurant/TouCaiData.h"

#include <algorithm>

#include "game/shell/JsonReader.h"
#include "game/shell/GameTools.h"

namespace toucai {
namespace {

constexpr int kFirstFacility = 1;
constexpr int kLastFacility = 14;
constexpr int kFirstSlot = 1;
constexpr int kLastSlot = 5;
constexpr int kFirstIngredient = 1;
constexpr int kLastIngredient = 12;
constexpr int kFailureBelow = 20;
constexpr int kFewRows = 3;

}  // namespace

WanJia readWanJia(const rapidjson::Value& result) {
    WanJia w;
    if (const rapidjson::Value* game = json::object(result, "gamedata")) {
        json::readString(*game, "name", w.name);
        json::readInt(*game, "level", w.level);
        json::readInt(*game, "touxiang", w.touxiang);
        json::readInt(*game, "vip_level", w.vipLevel);
        for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
            // Slot 1 is read from zhuangbei_zhuangshi_1 into element 1; element 0 stays unused, as
            // it does in levels.
            const std::string key = GameTools::numberText("zhuangbei_zhuangshi_", slot);
            json::readInt(*game, key.c_str(), w.decorations[static_cast<std::size_t>(slot)]);
        }
    }
    if (const rapidjson::Value* users = json::object(result, "users")) json::readInt(*users, "userID", w.userID);
    if (const rapidjson::Value* chuju = json::object(result, "chuju")) {
        for (int id = kFirstFacility; id <= kLastFacility; ++id) {
            json::readInt(*chuju, std::to_string(id).c_str(), w.levels[static_cast<std::size_t>(id)]);
        }
    }
    json::readInt(result, "toucaicishu", w.toucaicishu);
    json::readTruncatedInt(result, "toucaimiao", w.toucaimiao);
    json::readTruncatedInt(result, "nowtime", w.nowtime);
    return w;
}

int outcome(long r, bool friendsGuide) {
    if (friendsGuide) return kSuccess;
    // For r of 0 or more the remainder runs from 0 to 99, so 20 values in 100 fail: 119 leaves 19
    // and fails, 120 leaves 20 and succeeds.
    return r % 100 >= kFailureBelow ? kSuccess : kFailure;
}

TouCaiResult readTouCai(const rapidjson::Value& result) {
    TouCaiResult t;
    json::readInt(result, "toucai_jieguo", t.jieguo);
    json::readInt(result, "touxiang", t.touxiang);
    json::readString(result, "usersname", t.usersname);
    const rapidjson::Value* ids = json::array(result, "toucai_array1");
    const rapidjson::Value* amounts = json::array(result, "toucai_array2");
    int count = 0;
    // Without a count or one of the arrays the haul stays empty, but the outcome, avatar and name
    // read above are still returned.
    if (!json::readInt(result, "toucai_count", count) || !ids || !amounts) return t;
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // number. The shortest length wins: a count of 5 with arrays of 3 and 4 reads 3 pairs.
    const auto n = std::min<std::size_t>({static_cast<std::size_t>(std::max(count, 0)), ids->Size(), amounts->Size()});
    for (rapidjson::SizeType j = 0; j < n; ++j) {
        const std::optional<int> id = json::asInt((*ids)[j]);
        const std::optional<int> amount = json::asInt((*amounts)[j]);
        if (!id || !amount || *id < kFirstIngredient || *id > kLastIngredient || *amount <= 0) continue;
        t.stolen.push_back({*id, *amount});
    }
    return t;
}

engine::Vec2 cellPosition(int j, int rows, engine::Vec2 first, float dx, float dy) {
    const auto column = static_cast<float>(j % 2);
    const auto row = static_cast<float>(j / 2);
    // One or two rows hang from the template's own place. With more, each row is centred in its
    // band of the content: 3 rows of height 100 lie at 250, 150 and 50.
    const float y = rows < kFewRows ? first.y - row * dy : dy * static_cast<float>(rows) - row * dy - 0.5f * dy;
    return {first.x + column * dx, y};
}

Purchase stolenPurchase(const TouCaiResult& steal) {
    Purchase p;
    for (const Stolen& s : steal.stolen) p.grants.push_back({Goods::Ingredient, s.id, s.amount});
    return p;
}

}  // namespace toucai
