// The player model's facility upgrades: starting one (coins and timer together) and completing
// it (a level more), each as one committed write.
#include "engine/services/KeyValueStore.h"
#include "game/shell/UserData.h"
#include "game/shell/UserKeys.h"

using userkeys::key;
using userkeys::store;

namespace {

// Facility 0 is refused here, although the getters below accept index 0.
bool isFacility(int i) { return i >= 1 && i < UserData::kChuJuCount; }

}  // namespace

int UserData::getShengJiKaiShi(int i) const { return i >= 0 && i < kShengJiCount ? m_kitchen.shengJiKaiShi[i] : 0; }

int UserData::getShengJiTime(int i) const { return i >= 0 && i < kShengJiCount ? m_kitchen.shengJiTime[i] : 0; }

// The checks come before the first write, so false means nothing was charged or changed. Index 1
// marks a running upgrade; starting it again would charge twice and reset its timer.
bool UserData::startShengJi(int i, int price, int start, int seconds) {
    if (!isFacility(i) || price < 0 || getJinBi() < price || m_kitchen.shengJiIndex[i] == 1) return false;
    const engine::KeyValueStore::WriteBatch batch(store());
    setJiaJinBi(-price);
    m_kitchen.shengJiKaiShi[i] = start;
    m_kitchen.shengJiTime[i] = seconds;
    store().setInt(key("shengji_kaishi_", i), start);
    store().setInt(key("shengji_time_", i), seconds);
    setShengJiIndex(i, 1);
    return true;
}

// The caller decides that the upgrade is due; start time and build seconds are not consulted. With
// diamonds at 0 or below nothing is charged.
void UserData::finishShengJi(int i, int diamonds) {
    if (!isFacility(i)) return;
    const engine::KeyValueStore::WriteBatch batch(store());
    if (diamonds > 0) setJiaZuanShi(-diamonds);
    // The 1 is a level to add, not the level to set.
    setChuJuLevel(i, 1);
    setShengJiIndex(i, 0);
}
