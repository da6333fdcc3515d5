// The rules of visits to a friend's restaurant and of stealing there, apart from the screens:
// the visit answer read into the friend's values (facility levels 1..14, decoration slots 1..5),
// the steal's outcome drawn on the device, the cooldown, the steal answer's haul (only the
// ingredients 1..12 in amounts above 0) and the places of the steal result's cells.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "engine/base/Types.h"
#include "game/shell/Purchase.h"

namespace toucai {

// Seconds between two steals at one friend.
inline constexpr int kCooldown = 300;
// Steals a day before the VIP extra.
inline constexpr int kStealsPerDay = 5;
// Outcomes a steal reports.
inline constexpr int kFailure = 1;
inline constexpr int kSuccess = 2;
// The friends walkthrough, during which every steal succeeds.
inline constexpr int kFriendsGuide = 10020;

// A friend's restaurant as the visit answer gives it.
struct WanJia {
    std::string name;                 // gamedata.name
    int userID = 0;                   // users.userID
    int level = 0;                    // gamedata.level: the friend's progress
    int touxiang = 0;                 // gamedata.touxiang: avatar number
    int vipLevel = 0;                 // gamedata.vip_level
    std::array<int, 15> levels{};     // facility levels by id 1..14 (0 unused)
    std::array<int, 6> decorations{}; // equipped decoration by slot 1..5 (0: none)
    int toucaicishu = 0;              // steals left today before the VIP extra
    int toucaimiao = 0;               // server seconds of the last steal here
    int nowtime = 0;                  // server seconds of the answer
};

// The visit answer's "result" read member by member; members missing or of another type stay 0.
WanJia readWanJia(const rapidjson::Value& result);

// 2 (success) when r mod 100 is above 19, else 1; always 2 during the friends walkthrough.
int outcome(long r, bool friendsGuide);

// Seconds until the next steal: the last steal + the cooldown − now. A steal is ready only once
// this is below 0.
inline int remaining(int toucaimiao, int now) { return toucaimiao - now + kCooldown; }
inline bool ready(int toucaimiao, int now) { return remaining(toucaimiao, now) < 0; }

// One kind of stolen ingredient.
struct Stolen {
    int id = 0;      // ingredient id 1..12
    int amount = 0;  // units
};

// The steal answer's "result".
struct TouCaiResult {
    int jieguo = 0;              // toucai_jieguo: 2 success, anything else failure
    std::vector<Stolen> stolen;  // the first toucai_count pairs both arrays hold, kept when creditable
    int touxiang = 0;            // the friend's avatar
    std::string usersname;       // the friend's name
};

// Reads the steal answer: pairs beyond either array are dropped, and so are ids outside 1..12
// and amounts of 0 or less (a steal never takes from the thief).
TouCaiResult readTouCai(const rapidjson::Value& result);

// What a successful steal credits, in one write: every stolen ingredient.
Purchase stolenPurchase(const TouCaiResult& steal);

// The place of result cell j among rows rows, two to a row, from the template's place (x1, y1)
// and the spacing (dx, dy): rows after the first go down by dy; with three rows or more the
// list is laid out from the top of a content dy × rows high.
engine::Vec2 cellPosition(int j, int rows, engine::Vec2 first, float dx, float dy);

}  // namespace toucai
