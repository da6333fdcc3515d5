// The player model's purchases: the day's purchase counts and the one operation that charges,
// grants and counts a purchase in one committed write; the recharge, promotion and level marks.
#include "engine/services/KeyValueStore.h"
#include "game/shell/UserData.h"
#include "game/shell/UserKeys.h"

using userkeys::key;
using userkeys::store;

// The first request for an item reads the store and keeps the number; later ones are answered from
// memory, which is why a const method writes to the map. An item never stored counts as 0, so none
// are left.
int UserData::getPurchasesLeft(int item) const {
    const auto held = m_purchasesLeft.find(item);
    if (held != m_purchasesLeft.end()) return held->second;
    return m_purchasesLeft[item] = store().getInt(key(userkeys::kLimitPrefix, item), 0);
}

// Updates memory and store together. Writing only the store would leave getPurchasesLeft answering
// with the old number.
void UserData::setPurchasesLeft(int item, int n) {
    m_purchasesLeft[item] = n;
    store().setInt(key(userkeys::kLimitPrefix, item), n);
}

int UserData::getVipGiftState(int level) const { return store().getInt(key(userkeys::kVipGiftPrefix, level), 0); }

bool UserData::getDownloadRewardPaid() const { return store().getBool(userkeys::kDownloadRewardKey, false); }

void UserData::grant(const Grant& g) {
    switch (g.goods) {
    case Goods::Item:
        setGameDaoJuNum(g.id, g.amount);
        break;
    case Goods::Ingredient:
        setCailiaoNum(g.id, g.amount);
        break;
    case Goods::Coins:
        setJiaJinBi(g.amount);
        break;
    case Goods::Diamonds:
        setJiaZuanShi(g.amount);
        break;
    case Goods::Decoration:
        HuoDeZhuangShi(g.id, g.amount);
        break;
    case Goods::DecorationSold:
        // The slot is emptied only if it holds the very decoration being sold, so selling a spare
        // leaves another worn one in place. A decoration's type doubles as its slot number.
        removeZhuangShi(g.id);
        if (const zhuangshiData* z = getZhuangShiData(g.id); z && getZhuangShi(z->type) == g.id) setZhuangShi(z->type, 0);
        break;
    case Goods::DecorationWorn:
        // An id with no decoration data changes nothing.
        if (const zhuangshiData* z = getZhuangShiData(g.id)) setZhuangShi(z->type, g.id);
        break;
    case Goods::Reward:
        addProp(g.id, g.amount);
        break;
    case Goods::Stamina:
        setTiLi(g.amount);
        break;
    case Goods::VipExperience:
        jileizuanshi(g.amount);
        break;
    }
}

// The refusals all come before the first write, so a refused purchase changes no balance, count or
// mark. From the batch onward nothing returns early, and the charge, grants and marks belong to
// one write.
PurchaseResult UserData::purchase(const Purchase& p) {
    if (p.downloadReward && getDownloadRewardPaid()) return PurchaseResult::AlreadyPaid;
    if (p.limitItem && getPurchasesLeft(*p.limitItem) < p.limitUses) return PurchaseResult::LimitReached;
    // A settled purchase skips only this balance check; whatever coins and diamonds it names are
    // still deducted below.
    if (!p.settled && (getJinBi() < p.coins || getZuanShi() < p.diamonds)) return PurchaseResult::NotEnough;
    const engine::KeyValueStore::WriteBatch batch(store());
    setJiaJinBi(-p.coins);
    setJiaZuanShi(-p.diamonds);
    for (const Grant& g : p.grants) grant(g);
    // Takes the uses off the count for the day: 3 left and 1 used stores 2. The check above
    // ensures it does not start below the uses required.
    if (p.limitItem) setPurchasesLeft(*p.limitItem, getPurchasesLeft(*p.limitItem) - p.limitUses);
    if (p.vipGift) store().setInt(key(userkeys::kVipGiftPrefix, *p.vipGift), userkeys::kVipGiftClaimed);
    if (p.mapChest) setDiTuBaoXiangState(*p.mapChest, kMapChestClaimed);
    if (p.firstChest) store().setInt(userkeys::kFirstChestKey, 1);
    if (p.downloadReward) store().setBool(userkeys::kDownloadRewardKey, true);
    return PurchaseResult::Bought;
}

int UserData::getVipDiamonds() const { return store().getInt(userkeys::kVipDiamondsKey, 0); }

// Only the first amount is kept; later calls return false and leave it. Because 0 means no
// recharge yet, passing 0 would return true and leave the mark open.
bool UserData::markFirstRecharge(int rmb) {
    if (store().getInt(userkeys::kFirstRechargeKey, 0) != 0) return false;
    store().setInt(userkeys::kFirstRechargeKey, rmb);
    store().flush();
    return true;
}

void UserData::setGoldPurchases(int n) {
    store().setInt(userkeys::kGoldPurchasesKey, n);
    store().flush();
}

int UserData::getPromotionShown() const { return store().getInt(userkeys::kPromotionTimeKey, 0); }

int UserData::getPromotionBatch() const { return store().getInt(userkeys::kPromotionBatchKey, 0); }

void UserData::setPromotionShown(int now) { store().setInt(userkeys::kPromotionTimeKey, now); }

void UserData::setPromotionBatch(int batch) { store().setInt(userkeys::kPromotionBatchKey, batch); }

void UserData::markThreeStarChest(int level) { store().setBool(key(userkeys::kThreeStarPrefix, level), true); }

bool UserData::isFirstChest() const { return store().getInt(userkeys::kFirstChestKey, 0) == 0; }

// Returns true once, on the call that sets the mark, and false on later calls, so asking already
// uses it up.
bool UserData::takeVipButtonSeen() {
    if (store().getBool(userkeys::kVipButtonKey, false)) return false;
    store().setBool(userkeys::kVipButtonKey, true);
    return true;
}

bool UserData::getUpgradeGuideMade() const { return store().getInt(userkeys::kUpgradeGuideKey, 0) != 0; }

// Returns false without calling credit when the order is already marked. The mark and the credit
// share one batch, so that one is not saved without the other, and the inner scope closes that
// batch before the flush.
bool UserData::creditOrderOnce(const std::string& order, const std::function<void()>& credit) {
    const std::string mark = userkeys::kOrderCreditedPrefix + order;
    if (store().getBool(mark, false)) return false;
    {
        const engine::KeyValueStore::WriteBatch batch(store());
        store().setBool(mark, true);
        credit();
    }
    store().flush();
    return true;
}
