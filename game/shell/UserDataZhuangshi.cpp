// The player model's decorations: granting, starting, expiry, equipping and the owned list.
#include <algorithm>
#include <climits>

#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/UserKeys.h"
#include "game/shell/UserRules.h"

using userkeys::key;
using userkeys::store;

namespace {

// Ids map to table rows by subtracting this: 2001 is row 0, 2003 is row 2.
constexpr int kFirstZhuangshi = 2001;

// seconds + delta formed in floating point, truncated, never below 0.
int addSeconds(int seconds, int delta) {
    // A double holds every int exactly, so INT_MAX plus 86400 is clamped to INT_MAX instead of
    // overflowing.
    const double sum = static_cast<double>(seconds) + static_cast<double>(delta);
    return static_cast<int>(std::clamp(sum, 0.0, static_cast<double>(INT_MAX)));
}

}  // namespace

int UserData::zhuangshiIndex(int d) const {
    // Widened first, since a very negative id would overflow an int here.
    const long long i = static_cast<long long>(d) - kFirstZhuangshi;
    if (i < 0 || i >= static_cast<long long>(m_decorations.table.size())) return -1;
    // The row's own id must match too, so a gap in the table yields -1 rather than another
    // decoration's record.
    return m_decorations.table[i].id == d ? static_cast<int>(i) : -1;
}

void UserData::storeZhuangshi(const zhuangshiData& z) {
    // Stored names count from 1: id 2001 is kept under "zhuangshi1" and "hqzssj1". The equipped
    // slots use "zhuangshi_" with an underscore, so the two sets do not collide.
    const int n = z.id - (kFirstZhuangshi - 1);
    store().setInt(key("zhuangshi", n), z.shengyuTime);
    store().setInt(key("hqzssj", n), z.huodeState);
}

const zhuangshiData* UserData::getZhuangShiData(int d) const {
    const int i = zhuangshiIndex(d);
    return i < 0 ? nullptr : &m_decorations.table[i];
}

// The const read's record, to change (called on a model that is not const).
zhuangshiData* UserData::zhuangshiRecord(int d) { return const_cast<zhuangshiData*>(getZhuangShiData(d)); }

void UserData::HuoDeZhuangShi(int d, int seconds) {
    zhuangshiData* z = zhuangshiRecord(d);
    if (!z) return;
    z->shengyuTime = addSeconds(z->shengyuTime, seconds);
    // A new or expired decoration waits in state 1 until initZhuangShiTime starts it; one already
    // running keeps its start time and only gains seconds.
    if (z->huodeState == 0 || z->huodeState == 2) z->huodeState = 1;
    storeZhuangshi(*z);
}

void UserData::setzhuangshiHDTime(int d, int /*ignored*/, int seconds) {
    zhuangshiData* z = zhuangshiRecord(d);
    if (!z) return;
    z->huodeState = 0;
    z->shengyuTime = addSeconds(z->shengyuTime, seconds);
    storeZhuangshi(*z);
}

void UserData::removeZhuangShi(int d) {
    zhuangshiData* z = zhuangshiRecord(d);
    if (!z) return;
    z->huodeState = 0;
    z->shengyuTime = 0;
    storeZhuangshi(*z);
}

void UserData::initZhuangShiTime(int d) {
    zhuangshiData* z = zhuangshiRecord(d);
    // Only state 1 can start, so a repeated call does not restart the countdown.
    if (!z || z->huodeState != 1) return;
    z->huodeState = m_clock.now;
    storeZhuangshi(*z);
}

int UserData::getZhuangshiTime(int d) const {
    const int i = zhuangshiIndex(d);
    return i < 0 ? 0 : userrules::zhuangshiTimeLeft(m_decorations.table[i], m_clock.now);
}

// Returns the raw state: 0, 1 and 2 are markers, and only other values are a start time.
int UserData::getZhuangshiHuoDeTime(int d) const {
    const int i = zhuangshiIndex(d);
    return i < 0 ? 0 : m_decorations.table[i].huodeState;
}

// An expired decoration still counts, as its state is 2.
bool UserData::isHuoDeGuoDeZhuangShi(int d) const { return getZhuangshiHuoDeTime(d) != 0; }

// Not a pure query: the call that first finds the time used up also zeroes it and stores state 2.
bool UserData::isGuoqi(int d) {
    zhuangshiData* z = zhuangshiRecord(d);
    if (!z || !userrules::zhuangshiExpired(*z, m_clock.now)) return false;
    if (z->huodeState != 2) {
        z->shengyuTime = 0;
        z->huodeState = 2;
        storeZhuangshi(*z);
    }
    return true;
}

// 0 means an empty slot as well as a slot outside 1 to 5.
int UserData::getZhuangShi(int slot) const { return slot >= 1 && slot <= kSlotCount ? m_decorations.slots[slot] : 0; }

void UserData::setZhuangShi(int slot, int d) {
    if (slot < 1 || slot > kSlotCount) return;
    m_decorations.slots[slot] = d;
    store().setInt(key("zhuangshi_", slot), d);
}

int UserData::getZhuangShiPinZhi(int slot) const {
    const int d = getZhuangShi(slot);
    if (d < kFirstZhuangshi) return 0;
    return Singleton<SXmlManage>::getInstance()->createXml("xml/zhuangshi.xml").getIntFoyID(d, "pinzhi", 0);
}

void UserData::init_zhuangshiData() {
    m_decorations.owned.clear();
    for (zhuangshiData& z : m_decorations.table) {
        const bool equipped = getZhuangShi(z.type) == z.id;
        if (isGuoqi(z.id)) {
            // Expiry also empties the slot, in the store too.
            if (equipped) setZhuangShi(z.type, 0);
        } else {
            z.isZhuangBei = equipped ? 1 : 0;
        }
        // Expired ones stay listed. These are copies, so later changes to the table show only
        // after another run.
        if (z.huodeState != 0) m_decorations.owned.push_back(z);
    }
    userrules::sortOwned(m_decorations.owned);
}
