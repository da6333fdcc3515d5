// The map's rules that need no screen: where the map scrolls to, when a star chest turns
// claimable, and which friends of the server's answer the map can show.
#pragma once

#include <vector>

#include <rapidjson/fwd.h>

#include "game/shell/Purchase.h"
#include "game/shell/UserDataRecords.h"

namespace maprules {

// Star-chest states as stored under "baoxiang_%dzt".
inline constexpr int kChestLocked = 0;
inline constexpr int kChestClaimed = kMapChestClaimed;
inline constexpr int kChestClaimable = 2;

// Prize types of a chest's row, and the item id that stands for coins.
inline constexpr int kPrizeItem = 1;
inline constexpr int kPrizeDecoration = 2;
inline constexpr int kPrizeIngredient = 3;
inline constexpr int kCoinItem = 9;

// The claim of star chest index (0-based): its diamonds and its prize of the type's kind (a
// decoration is worn in its slot with a day of use), and the chest marked claimed.
Purchase chestClaim(int index, int type, int id, int count, int diamonds);

// The horizontal scroll in per cent (0 to 100) that brings targetX to the middle of the window;
// 0 when the map is not wider than the view.
float scrollPercent(float targetX, float windowWidth, float innerWidth, float viewWidth);

// The most levels the map shows.
inline constexpr int kMaxLevels = 650;

// Whether the map scrolls to the level with this id: the frontier's level, or level 650 when the
// frontier lies beyond it.
bool isScrollTarget(int guankaId, int frontier);

// The state a chest takes when the map is built: a locked chest turns claimable once the stars
// owned reach the stars it needs; other states stay.
int chestStateAtBuild(int state, int owned, int needStars);

// The friends of a friends answer's "result" that the map can place: the elements of
// "haoyou_list" up to the smaller of the array's length and "haoyou_list_count" (the length when
// the count is missing), skipping elements that are not objects, lack an integer "level" or
// "touxiang", or name a level outside 1..maxLevel. Only level and touxiang are filled.
std::vector<HYData> friendsFromAnswer(const rapidjson::Value& result, int maxLevel);

}  // namespace maprules
