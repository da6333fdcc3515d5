// The player model's VIP level, VIP experience and rewards by reward id.
#include <algorithm>
#include <climits>

#include "game/shell/NetManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/UserKeys.h"
#include "game/shell/UserRules.h"

using userkeys::key;
using userkeys::store;

namespace {

// The highest VIP level kept when the VIP table is missing (each level below it gets a gift key).
constexpr int kVipLevelWithoutTable = 15;

}  // namespace

void UserData::setVIP(int v) {
    if (v < 0) return;
    const int rows = static_cast<int>(m_rewards.vipTable.size());
    // A level past the table would index rows that do not exist; the table's top level holds.
    v = std::min(v, rows > 0 ? rows : kVipLevelWithoutTable);
    const int c = m_wallet.vip;
    if (c < v && rows > 0) {
        const VIPData& to = m_rewards.vipTable[v - 1];
        int limit5 = getPurchasesLeft(kStaminaPackItem);
        int limit9 = getPurchasesLeft(kCoinPackItem);
        if (c <= 0) {
            limit5 = userrules::addSaturated(limit5, to.viptq_5);
            limit9 = userrules::addSaturated(limit9, to.viptq_1);
        } else {
            const VIPData& from = m_rewards.vipTable[c - 1];
            limit5 = userrules::addSaturated(limit5, to.viptq_5 - from.viptq_5);
            limit9 = userrules::addSaturated(limit9, to.viptq_1 - from.viptq_1);
        }
        setPurchasesLeft(kStaminaPackItem, limit5);
        setPurchasesLeft(kCoinPackItem, limit9);
    }
    setVIPLevel(v);
    for (int i = 1; i <= v; ++i) {
        const std::string gift = key(userkeys::kVipGiftPrefix, i);
        if (store().getInt(gift, 0) == 0) store().setInt(gift, 1);
    }
}

void UserData::jileizuanshi(int diamonds) {
    const int total = userrules::addSaturated(getVipDiamonds(), diamonds);
    store().setInt(userkeys::kVipDiamondsKey, total);
    // VIP experience only ever raises the level; a higher level the server gave stays.
    const int level = userrules::vipLevelForTotal(m_rewards.vipTable, total);
    if (level > m_wallet.vip) setVIP(level);
    Singleton<NetManage>::getInstance()->sendMessageUser(
        "user/tongbunetdata.lua", {{"key", "vipjinyan"}, {"value", std::to_string(total)}}, nullptr);
}

void UserData::addProp(int id, int count) {
    const userrules::Reward reward = userrules::rewardFor(id);
    switch (reward.kind) {
    case userrules::RewardKind::Decoration:
        HuoDeZhuangShi(reward.target, static_cast<int>(std::clamp(static_cast<long long>(count) * 86400,
                                                                  static_cast<long long>(INT_MIN),
                                                                  static_cast<long long>(INT_MAX))));
        break;
    case userrules::RewardKind::Ingredient:
        setCailiaoNum(reward.target, count);
        break;
    case userrules::RewardKind::Coins:
        setJiaJinBi(count);
        break;
    case userrules::RewardKind::Diamonds:
        setJiaZuanShi(count);
        break;
    case userrules::RewardKind::Item:
        setGameDaoJuNum(reward.target, count);
        break;
    case userrules::RewardKind::Nothing:
        break;
    }
}
