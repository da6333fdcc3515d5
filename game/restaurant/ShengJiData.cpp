/*
 * Turns a facility id and a level into the record and the numbers that the upgrade screen draws.
 * load joins the facility's descriptive row with the level table named by its image key, takes the
 * prices from the row of the next level and passes the build time through vipShijian. The other
 * functions are plain rules on their arguments that change no state, so they can be called in any
 * order; pictureNumber builds on grade.
 */
#include "game/restaurant/ShengJiData.h"

#include <algorithm>

#include "game/shell/SXml.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"

namespace shengji {
namespace {

constexpr int kFullRow = 20;
constexpr int kMaxLevel = 20;
constexpr int kMaxChairLevel = 25;
constexpr int kFacilityRow = 1000;
constexpr int kChairRow = 1009;

}  // namespace

const std::array<std::string_view, kCount>& imageKeys() {
    static const std::array<std::string_view, kCount> keys = {
        "dianshi", "csd", "dcl", "zhuangxiu", "zcm", "yinliao", "diaodeng", "sch",
        "yizi01", "yizi02", "yizi03", "yizi04", "yizi05", "yizi06"};
    return keys;
}

std::string_view imageKey(int id) { return id >= 1 && id <= kCount ? imageKeys()[id - 1] : std::string_view(); }

int decorationSlot(int id) {
    switch (id) {
    case kZhuangXiu: return 1;
    case kDianShi: return 2;
    case kDiaoDeng: return 3;
    case kZhaoCaiMao: return 5;
    default: return 0;
    }
}

int vipShijian(int shijian, int vipLevel, int cutPercent) {
    const long long seconds = std::max(shijian, 0);
    if (vipLevel < 1) return static_cast<int>(seconds);
    // The product is taken in 64 bits, so a long build time cannot overflow before the division.
    // 90 s with a cut of 15 gives 85 * 90 / 100 = 76.
    return static_cast<int>((100 - std::clamp(cutPercent, 0, 100)) * seconds / 100);
}

int grade(int level) {
    if (level <= 0) return 0;
    if (level >= 20) return 4;
    // Levels 1 to 4 give 1, 5 to 9 give 2 and 15 to 19 give 4; the check above keeps 20 from
    // giving 5.
    return level / 5 + 1;
}

int pictureNumber(int id, int level) { return id == kShouYinTai ? 1 : grade(level) + 1; }

int maxLevel(int id) { return id >= kFirstChair ? kMaxChairLevel : kMaxLevel; }

int markCount(int m, int picture) {
    if (m >= 25) return 5;
    if (m >= 1) return m / 5 + 1;
    return picture > 1 ? m / 5 + 1 : 0;
}

int percent(long long part, long long whole) {
    if (whole <= 0) return 0;
    return static_cast<int>(std::clamp(part * 100 / whole, 0LL, 100LL));
}

bool offered(int id, int highestLevel) {
    switch (id) {
    case kShouYinTai: return false;
    case kYinLiao: return highestLevel > 2;
    case kDianCiLu: return highestLevel > 3;
    case kChuanSongDai: return highestLevel >= 7;
    default: return id >= kFirstChair ? highestLevel > 4 : true;
    }
}

int remaining(int start, int seconds, int now) {
    const long long left = static_cast<long long>(seconds) - (static_cast<long long>(now) - start);
    // The upper bound matters when the device clock is set back: start 1000, 600 s and now 900
    // would leave 700, held to 600. A result of 0 or less means the time has run out.
    return static_cast<int>(std::clamp<long long>(left, -86400LL * 365, seconds));
}

ShengJiData load(int id, int level, int vipLevel, int cutPercent) {
    SXmlManage* tables = Singleton<SXmlManage>::getInstance();
    const SXml& facilities = tables->createXml("xml/daoju.xml");
    // The chairs share one descriptive row, while each still has a level table of its own through
    // its image key.
    const int row = id >= kFirstChair ? kChairRow : kFacilityRow + id;
    ShengJiData d;
    d.id = id;
    d.name = facilities.getStringFoyID(row, "name", "");
    d.image = std::string(imageKey(id));
    d.miaoshu = facilities.getStringFoyID(row, "miaoshu", "");
    d.miaoshu1 = facilities.getStringFoyID(row, "miaoshu1", "");
    d.xianshi = facilities.getStringFoyID(row, "xianshi", "");
    d.tupian = facilities.getIntFoyID(row, "tupian", 0);
    d.level = level;
    const SXml& steps = tables->createXml("xml/" + d.image + ".xml");
    const int next = level + 1;
    d.jinbi = steps.getIntFoyID(next, "jinbi", 0);
    d.shijian = vipShijian(steps.getIntFoyID(next, "shijian", 0), vipLevel, cutPercent);
    d.zuanshi = steps.getIntFoyID(next, "zuanshi", 0);
    d.baifenbiMax = steps.getIntFoyID(kFullRow, "baifenbi", 0);
    d.baifenbi = steps.getIntFoyID(next, "baifenbi", 0);
    d.baifenbiNext = steps.getIntFoyID(next + 1, "baifenbi", 0);
    return d;
}

}  // namespace shengji
