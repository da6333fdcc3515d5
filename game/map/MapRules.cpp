/*
 * Computes the map's decisions from plain values, without touching widgets or stored user data.
 * GameMenu passes in positions, level ids and the parsed friends answer and applies what comes
 * back. A chest claim is likewise only described, as a list of grants.
 */
#include "game/map/MapRules.h"

#include <algorithm>

#include "game/shell/JsonReader.h"

namespace maprules {

// For target 1500, window 800, inner width 2400 and view 800 the range is 1600, giving (1500 -
// 400) / 1600 = 68.75 per cent. A target at 200 would be negative and becomes 0.
float scrollPercent(float targetX, float windowWidth, float innerWidth, float viewWidth) {
    const float range = innerWidth - viewWidth;
    if (range <= 0) return 0;
    return std::clamp((targetX - windowWidth * 0.5f) / range * 100.0f, 0.0f, 100.0f);
}

bool isScrollTarget(int guankaId, int frontier) {
    return guankaId == frontier || (guankaId == kMaxLevels && frontier > kMaxLevels);
}

int chestStateAtBuild(int state, int owned, int needStars) {
    return state == kChestLocked && owned >= needStars ? kChestClaimable : state;
}

std::vector<HYData> friendsFromAnswer(const rapidjson::Value& result, int maxLevel) {
    std::vector<HYData> friends;
    const rapidjson::Value* list = json::array(result, "haoyou_list");
    if (!list) return friends;
    std::size_t count = list->Size();
    if (const auto declared = json::getInt(result, "haoyou_list_count")) {
        // Raised to zero before the cast, since a negative count would turn into a huge unsigned
        // number.
        count = std::min(count, static_cast<std::size_t>(std::max(0, *declared)));
    }
    for (std::size_t i = 0; i < count; ++i) {
        const rapidjson::Value& entry = (*list)[static_cast<rapidjson::SizeType>(i)];
        if (!entry.IsObject()) continue;
        const auto level = json::getInt(entry, "level");
        const auto touxiang = json::getInt(entry, "touxiang");
        if (!level || !touxiang || *level < 1 || *level > maxLevel) continue;
        HYData friendOnMap;
        friendOnMap.level = *level;
        friendOnMap.touxiang = *touxiang;
        friends.push_back(friendOnMap);
    }
    return friends;
}

// The diamonds are granted whatever the type; an unknown type adds nothing more.
Purchase chestClaim(int index, int type, int id, int count, int diamonds) {
    constexpr int kDecorationSeconds = 86400;
    Purchase p;
    p.grants.push_back({Goods::Diamonds, 0, diamonds});
    if (type == kPrizeDecoration) {
        p.grants.push_back({Goods::DecorationWorn, id, 0});
        p.grants.push_back({Goods::Decoration, id, kDecorationSeconds});
    } else if (type == kPrizeIngredient) {
        p.grants.push_back({Goods::Ingredient, id, count});
    } else if (type == kPrizeItem) {
        p.grants.push_back(id == kCoinItem ? Grant{Goods::Coins, 0, count} : Grant{Goods::Item, id, count});
    }
    p.mapChest = index;
    return p;
}

}  // namespace maprules
