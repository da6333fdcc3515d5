// The facilities of the restaurant and their upgrade rules: the fourteen facilities in order
// (facility id = position, 1-based), what each one's row of "xml/daoju.xml" and level table
// give for a level (ShengJiData), and the plain rules the upgrade screen shows them by —
// VIP build time, grades, picture numbers, marks, bar percentages, availability and the
// remaining build time of a running upgrade.
#pragma once

#include <array>
#include <string>
#include <string_view>

// One facility as the upgrade screen shows it at its level.
struct ShengJiData {
    int id = 0;            // facility id 1 to 14
    std::string name;      // display name
    std::string image;     // image key: names the pictures and the level table
    std::string miaoshu;   // description
    std::string miaoshu1;  // caption of the second effect bar ("" for one bar)
    std::string xianshi;   // bar values per quality, ints separated by ";"
    int level = 0;         // the facility's level
    int jinbi = 0;         // coin price of the next level
    int shijian = 0;       // build seconds of the next level (VIP cut applied)
    int zuanshi = 0;       // diamonds to finish the next level at once
    int tupian = 0;        // number of the title picture
    int baifenbiMax = 0;   // effect in per cent at row 20
    int baifenbi = 0;      // effect at row level + 1
    int baifenbiNext = 0;  // effect at row level + 2 (0 past the table)
};

namespace shengji {

constexpr int kCount = 14;
// Facility ids of the fourteen.
constexpr int kDianShi = 1, kChuanSongDai = 2, kDianCiLu = 3, kZhuangXiu = 4, kZhaoCaiMao = 5,
              kYinLiao = 6, kDiaoDeng = 7, kShouYinTai = 8, kFirstChair = 9;

// The image keys in facility order (index = id − 1).
const std::array<std::string_view, kCount>& imageKeys();
// The image key of facility id ("" outside 1 to 14).
std::string_view imageKey(int id);
// The decoration slot a facility holds (zhuangxiu 1, dianshi 2, diaodeng 3, zcm 5), else 0.
int decorationSlot(int id);

// Build seconds at a VIP level: shijian as is at VIP 0, else cut by cutPercent per cent (held
// to 0..100), the fraction dropped; a negative shijian counts as 0.
int vipShijian(int shijian, int vipLevel, int cutPercent);
// The grade of a level: 0 up to 0, 4 from 20, else level div 5 + 1.
int grade(int level);
// The picture number of a facility at a level: 1 for the cash desk, else grade + 1.
int pictureNumber(int id, int level);
// The highest level: 20, or 25 for the chairs.
int maxLevel(int id);
// Marks shown for a mark level m: 5 from 25, m div 5 + 1 for 1 to 24; below 1 the same only
// when the picture number is above 1, else none.
int markCount(int m, int picture);
// part × 100 / whole held to 0..100; 0 when whole is 0 or less.
int percent(long long part, long long whole);
// Whether the facility is offered at the highest unlocked level (drinks from 3, the stove from
// 4, the chairs from 5, the belt's small view from 7; the cash desk never).
bool offered(int id, int highestLevel);
// Seconds left of an upgrade that began at start and lasts seconds, at device time now.
int remaining(int start, int seconds, int now);

// The facility id at its level, read from "xml/daoju.xml" and its level table, with the VIP
// level's build-time cut (missing rows and columns read as 0).
ShengJiData load(int id, int level, int vipLevel, int cutPercent);

}  // namespace shengji
