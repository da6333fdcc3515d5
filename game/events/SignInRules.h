// The rules of the two reward calendars, apart from their screens: the monthly sign-in's month
// lengths, table groups, calendar cells and the count a sign credits; the seven-day rewards'
// day order, day buttons, reward pairs, countdown and VIP progress; and the crediting of both
// into the player model.
#pragma once

#include <rapidjson/document.h>

#include <string_view>
#include <vector>

#include "engine/base/Types.h"
#include "game/shell/NetState.h"

class SXml;
class UserData;
struct VIPData;

namespace signin {

// The "result" of an answer both calendars act on: a request that succeeded and a result
// object with status 1; else null.
const rapidjson::Value* acceptedResult(rapidjson::Document& doc, NetState state, std::string_view body);

// --- monthly sign-in ---

// Calendar days in a row of the sign-in screen.
inline constexpr int kDaysPerRow = 8;

// The reward kinds of "xml/qiandao.xml".
enum class RewardType { Ingredient = 1, Item = 2, Decoration = 3 };

// One day of the month's rewards ("xml/qiandao.xml").
struct Day {
    int day = 0;     // day of the month (id mod 100)
    int type = 0;    // 1 ingredient, 2 item, 3 decoration
    int type2 = 0;   // the ingredient, item or decoration id
    int vipNum = 0;  // VIP level from which the count is doubled (0: never)
    int number = 0;  // count; seconds for a decoration
};

// Whether month is a calendar month (1 to 12).
bool isMonth(int month);
// Days of a month: 31, 30, or 29 for February in every year.
int monthLength(int month);
// The table group of a month: month mod 3, plus 1.
int monthGroup(int month);
// The group's rows in file order, up to the first whose day exceeds the month's length.
std::vector<Day> monthDays(const SXml& table, int group, int length);
// The count a sign of day credits at a VIP level: doubled from the day's VIP level on.
int creditCount(const Day& day, int vip);
// The place of day d's cell, from day 1's place and the column and row steps.
engine::Vec2 cellPosition(const engine::Vec2& first, float columnStep, float rowStep, int d);
// Credits a sign of day into the player model at its VIP level.
void creditDay(UserData& user, const Day& day);

// --- seven-day rewards ---

inline constexpr int kSevenDays = 7;
// Reward ids from this one up are decorations; 8 is VIP experience, 9 coins, 10 diamonds.
inline constexpr int kFirstDecoration = 2001;

// One reward of a day's pack.
struct Pair {
    int id = 0;
    int count = 0;
};

// The pairs "id,count;id,count" of a pack; malformed pieces are skipped.
std::vector<Pair> readPairs(std::string_view text);
// The list row (1 at the top) of day d with claimed days claimed: the next day to claim comes
// first and the claimed days follow at the bottom.
int rowOf(int d, int claimed);

// What a day's cell shows in place of its claim button.
enum class DayState {
    Claimed,   // dimmed, untouchable button
    Open,      // the bright claim button
    Tomorrow,  // the next day, today's pack already claimed: the day label
    Later,     // a later day: the day label
};
DayState dayState(int d, int claimed, bool claimedToday);
// Credits a day's pack into the player model in one write (decoration counts are days).
void creditPairs(UserData& user, const std::vector<Pair>& pairs);

// Seconds left of the offer at now, never below 0.
int secondsLeft(int endTime, int now);

// The VIP progress panel.
struct VipProgress {
    int shown = 0;      // VIP diamonds shown
    int threshold = 0;  // the next level's threshold (the last level's at the top)
    int next = 0;       // the next level shown
    int percent = 0;    // the bar, 0 to 100
    int remaining = 0;  // diamonds still to recharge, at least 0
};
// The progress at VIP level vip with accumulated VIP diamonds; capped (the day list's form)
// shows a player above level 4 at the full threshold.
VipProgress vipProgress(const std::vector<VIPData>& levels, int vip, int accumulated, bool capped);

}  // namespace signin
