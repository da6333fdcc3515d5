// The map's rules that need no screen: where the map scrolls to, when a star chest turns
// claimable, and which friends of the server's answer the map can show.
#pragma once

#include <vector>

#include <rapidjson/fwd.h>

#include "game/shell/UserDataRecords.h"

namespace maprules {

// Star-chest states as stored under "baoxiang_%dzt".
inline constexpr int kChestLocked = 0;
inline constexpr int kChestClaimed = 1;
inline constexpr int kChestClaimable = 2;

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
