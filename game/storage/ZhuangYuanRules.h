// The manor's rules, apart from its screen: which fields are shown, how full the manor is, the
// progress of a field, how many icons a collection flies and whether an upgrade may be asked for.
#pragma once

#include <vector>

#include "game/shell/Purchase.h"
#include "game/shell/UserDataRecords.h"

class SXml;

namespace zhuangyuan {

// The grown ingredients and the highest manor level (quantity and speed alike).
inline constexpr int kFirstField = 3;
inline constexpr int kLastField = 12;
inline constexpr int kTopLevel = 15;

// The ingredient ids 3..12 whose "kaiqi" in the unlock table (default 0) is at most the
// highest unlocked level, in id order.
std::vector<int> shownIds(int guanKaTh, const SXml& kaiqi);
// Whether at least one field is shown and every shown one is full.
bool allShownFull(const std::vector<zhuangyuanData>& fields, int guanKaTh, const SXml& kaiqi);
// The field of an ingredient id, or null.
const zhuangyuanData* field(const std::vector<zhuangyuanData>& fields, int id);
// Per cent of the current period that has passed (0 for a field without a period).
int progressPercent(const zhuangyuanData& f);
// Icons flown for a collected amount: amount / 5, at least 1 and at most 5.
int flyCount(int amount);

// What an upgrade button leads to.
enum class Upgrade { Full, NeedCoins, NeedDiamonds, Refused, Send };
// The gate of an upgrade at a level with its prices and the player's money: a level above 14 is
// full; a negative price refuses; a price above the player's money asks for that money (coins
// first); otherwise the request goes out.
Upgrade upgradeGate(int level, int coinPrice, int diamondPrice, int coins, int diamonds);
// The upgrade the server made (the quantity kind or the speed kind), as one purchase of the
// prices the manor held: taken as far as held.
Purchase upgradePurchase(const Manor& manor, bool quantity);
// A harvest's yields (indexed by ingredient id, 0 for none), credited in one write.
Purchase harvestPurchase(const std::vector<int>& yields);

// The capacity or period columns of the next level's row ("shicai%d"), summed as the upgrade
// panel shows them: the capacity gain Σ(next − nummax), the speed gain Σ(dtimemax − next);
// 0 at the top level.
int capacityGain(const std::vector<zhuangyuanData>& fields, int numLevel, const SXml& shoucaishu);
int speedGain(const std::vector<zhuangyuanData>& fields, int suDuLevel, const SXml& shoucaisudu);

}  // namespace zhuangyuan
