// A purchase is one committed write: a game killed at any of its store writes finds, at the next
// start, either all of the purchase (charge, goods, daily count, marks) or none of it; so does
// the credit of a paid order and its mark.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/events/SignInRules.h"
#include "game/level/GameOverLayerChest.h"
#include "game/level/GameOverLayerPrize.h"
#include "game/level/GameOverLayerTally.h"
#include "game/level/PauseLayerRules.h"
#include "game/map/MapRules.h"
#include "game/offers/PaySide.h"
#include "game/offers/RechargeRules.h"
#include "game/offers/TopUpRules.h"
#include "game/promo/TuiJianXiaZaiLayer.h"
#include "game/restaurant/TouCaiData.h"
#include "game/shop/ShenmiRules.h"
#include "game/shell/SXmlManage.h"
#include "game/shop/ShopRules.h"
#include "game/shop/SlotRules.h"
#include "game/storage/BaoXiangRules.h"
#include "game/storage/CangKuRules.h"
#include "game/storage/ZhuangYuanRules.h"
#include "game/tutorial/LevelGuides.h"
#include "tests/support/CrashingStore.h"
#include "tests/support/GameFixture.h"

namespace {

// startOver gives this decoration 86400 of time and puts it on, so purchases and sales of it start
// from values that are not zero and a lost or doubled change shows.
constexpr int kDecoration = 2004;  // equipped in slot 5
constexpr int kOtherDecoration = 2008;  // slot 5 too, not owned

// What a purchase can change, as the model holds it.
std::vector<int> observe(const UserData& u) {
    // The order of the values is free, since a result is only compared with other results of this
    // function. What matters is that nothing is left out: a value that a purchase changes but this
    // list lacks could be half saved without any test noticing, so a new kind of goods or mark
    // needs its getter here.
    std::vector<int> v{u.getJinBi(), u.getZuanShi(), u.getPurchasesLeft(5), u.getPurchasesLeft(9),
                       u.getZhuangshiHuoDeTime(kDecoration), u.getZhuangshiTime(kDecoration), u.getZhuangShi(5),
                       u.getVipGiftState(1), u.getDownloadRewardPaid() ? 1 : 0, u.getTiLi(),
                       u.getZhuangshiHuoDeTime(kOtherDecoration), u.getZhuangshiTime(kOtherDecoration),
                       u.getVipDiamonds(), u.getVIP(), u.isFirstChest() ? 1 : 0};
    for (const ditubaoxiangData& chest : u.getDiTuBaoXiang()) v.push_back(chest.state);
    for (int i = 0; i < UserData::kDaoJuCount; ++i) v.push_back(u.getGameDaoJuNum(i));
    for (const cailiaoData& c : u.getCailiaoData()) v.push_back(c.num);
    return v;
}

// One copy of a chest draw's prizes (ingredient chest rows of "xml/prize.xml", decoration rows of
// "xml/prize_zs.xml"), for diamonds.
Purchase chestPrizes(int caozuo, const std::vector<int>& ids, int diamonds, bool settled) {
    // The prizes are looked up in the same two tables whichever chest it is; caozuo and the ids
    // select the rows, and an id may repeat, as in {1, 4, 4}. The cases use 3 for ingredient
    // chests, 4 for a decoration chest and 5 for the ten decoration chest.
    SXmlManage* tables = Singleton<SXmlManage>::getInstance();
    Purchase p = baoxiang::prizesPurchase(tables->createXml("xml/prize.xml"), tables->createXml("xml/prize_zs.xml"),
                                          caozuo, ids, diamonds);
    // A settled purchase is never refused for lack of money: at 650 diamonds with 500 held it
    // still goes through and leaves 0. The doubling cases pass false, so there the price must
    // really be held.
    p.settled = settled;
    return p;
}

// upgradePurchase takes the first pair of prices for a capacity upgrade (true) and the second pair
// for a speed upgrade (false).
Manor manorPrices() {
    Manor m;
    m.numJinBi = 300;
    m.numZuanShi = 20;
    m.suduJinBi = 1500;  // more than held: the server booked it, so it takes what there is
    m.suDuZuanShi = 30;
    return m;
}

// The name only labels failures. The action runs once for each kill point, each time on a fresh
// model, so it must not depend on anything an earlier run left behind.
struct Case {
    const char* name;
    std::function<void(UserData&)> buy;
};

// Each action has to be affordable from what startOver sets up, or be settled, and has to change
// something that observe reads; the kill test fails a case whose purchase did nothing. Tables and
// prices are read inside the lambdas, when the purchase is made, and not while this list is being
// built.
const std::vector<Case>& cases() {
    static const std::vector<Case> all{
        {"shop item", [](UserData& u) { shoprules::buyProp(u, {1, 0, 20, 1, 0, "", "", ""}, 2); }},
        {"shop coin pack", [](UserData& u) { shoprules::buyProp(u, {9, 1, 50, 1, 10000, "", "", ""}, 2); }},
        {"shop stamina pack", [](UserData& u) { shoprules::buyProp(u, {5, 1, 30, 1, 0, "", "", ""}, 1); }},
        {"shop food", [](UserData& u) { shoprules::buyFood(u, {1, 4, 10, 5, "", "", ""}, 2); }},
        {"shop decoration", [](UserData& u) { shoprules::buyDecoration(u, {kDecoration, 5, 30, 3, 0, "", "", "", ""}, 1); }},
        {"stamina top-up", [](UserData& u) { u.purchase(topup::staminaPackPurchase()); }},
        {"coin top-up", [](UserData& u) { u.purchase(topup::coinTopUpPurchase()); }},
        {"market", [](UserData& u) { shenmirules::sell(u, {1, 4, "", 20, 360, 0}); }},
        {"warehouse ingredient", [](UserData& u) { u.purchase(cangku::sale(4, 3, 50)); }},
        {"warehouse item", [](UserData& u) { u.purchase(cangku::sale(cangku::kItemBase + 1, 1, 80)); }},
        {"warehouse decoration", [](UserData& u) { u.purchase(cangku::sale(kDecoration, 1, 600)); }},
        {"vip gift", [](UserData& u) { u.purchase(recharge::giftClaim(u.getVipData()[0], true)); }},
        {"download reward", [](UserData& u) { u.purchase(TuiJianXiaZaiLayer::downloadReward()); }},
        {"level restock", [](UserData& u) { u.purchase(pauserules::restockPurchase(4)); }},
        {"result chest doubled",
         [](UserData& u) {
             // A coin prize stands next to prizes of other types, so the charge and several kinds
             // of goods have to land in the same commit.
             const std::vector<GameOverLayerPrize> prizes{{1, GameOverLayerPrize::kCoinType, 50}, {2, 4, 3}, {3, 6, 2}};
             u.purchase(GameOverLayerPrize::taking(prizes, 2, GameOverLayerChest::kDoublePrice));
         }},
        {"paid ingredient chest", [](UserData& u) { u.purchase(chestPrizes(3, {4, 31, 6}, 16, true)); }},
        {"paid ten decoration chest", [](UserData& u) { u.purchase(chestPrizes(5, {1, 4, 4}, 650, true)); }},
        {"ingredient chest doubled", [](UserData& u) { u.purchase(chestPrizes(3, {4, 31, 6}, 8, false)); }},
        {"decoration chest doubled", [](UserData& u) { u.purchase(chestPrizes(4, {4}, 50, false)); }},
        {"slot play", [](UserData& u) { u.purchase(slotrules::playPurchase({30, {}, {}}, 120)); }},
        {"manor capacity upgrade", [](UserData& u) { u.purchase(zhuangyuan::upgradePurchase(manorPrices(), true)); }},
        {"level sweep",
         [](UserData& u) {
             // Both runs go into a single purchase, so a kill may not keep the gains of the first
             // run without those of the second.
             const pauserules::SaoDangRun runs[] = {{120, 4, 3, true}, {80, 6, 2, false}};
             u.purchase(pauserules::sweepPurchase(runs));
         }},
        {"stamina pack used", [](UserData& u) { u.purchase(topup::packUsePurchase(topup::kSmallPack)); }},
        {"manor speed upgrade", [](UserData& u) { u.purchase(zhuangyuan::upgradePurchase(manorPrices(), false)); }},
        {"map chest decoration",
         [](UserData& u) { u.purchase(maprules::chestClaim(0, maprules::kPrizeDecoration, kOtherDecoration, 1, 10)); }},
        {"map chest coins", [](UserData& u) { u.purchase(maprules::chestClaim(1, maprules::kPrizeItem, maprules::kCoinItem, 500, 5)); }},
        {"seven-day pack",
         [](UserData& u) { signin::creditPairs(u, signin::readPairs("9,2000;10,10;6,2;8,5000;2008,3")); }},
        {"result tally", [](UserData& u) { u.purchase(GameOverLayerTally::reward(340, 34)); }},
        {"guide's free restock", [](UserData& u) { u.purchase(guide::restockGift(4)); }},
        {"steal", [](UserData& u) { u.purchase(toucai::stolenPurchase({2, {{4, 3}, {6, 2}}, 1, "friend"})); }},
        {"first result chest",
         [](UserData& u) {
             // The first-chest mark travels inside the purchase. observe reads it through
             // isFirstChest, so a mark saved without its prizes, or prizes without the mark, would
             // differ from the state before.
             Purchase p = GameOverLayerPrize::taking({{1, 6, 2}, {2, GameOverLayerPrize::kCoinType, 100}}, 1, 0);
             p.firstChest = true;
             u.purchase(p);
         }},
        {"manor harvest", [](UserData& u) { u.purchase(zhuangyuan::harvestPurchase({0, 0, 0, 4, 12, 0, 0, 0, 40})); }},
        {"map chest ingredient", [](UserData& u) { u.purchase(maprules::chestClaim(2, maprules::kPrizeIngredient, 3, 10, 15)); }},
    };
    return all;
}

// Plays a kill and the next start within one process. The store stops at a chosen write, the model
// is thrown away, and a new model loads whatever the store had committed.
class PurchaseCrash : public support::GameFixture {
protected:
    // A new store and a fresh model with money, limits, a decoration worn and a claimable gift.
    void startOver() {
        // The plain pointer is taken before the move, because the unique_ptr is empty afterwards.
        // From then on the KeyValueStore holder owns the store.
        auto s = std::make_unique<testsupport::CrashingStore>();
        crashing = s.get();
        engine::KeyValueStore::setInstance(std::move(s));
        // The old model has to go before user() is called, or its values from the previous round
        // would stay in memory beside an empty store.
        Singleton<UserData>::destroyInstance();
        UserData& u = user();
        u.loadData();
        // The tests calculate with these two sums: 501 diamonds or 1001 coins are just too much,
        // and a price of 30 diamonds leaves 470.
        u.setJinBi(1000);
        u.setZuanShi(500);
        u.setPurchasesLeft(5, 2);
        u.setPurchasesLeft(9, 3);
        // The VIP level comes after the two daily counts because it changes how many purchases are
        // left; the daily count refusal relies on the resulting four. The level also makes the
        // first VIP gift claimable.
        u.setVIP(1);
        u.HuoDeZhuangShi(kDecoration, 86400);
        u.setZhuangShi(5, kDecoration);
        // The argument is the difference from the present stamina to 12, not the total itself.
        u.setTiLi(12 - u.getTiLi());
        u.setGameDaoJuNum(topup::kSmallPack, 2);
    }
    // The next start of the game: the model loaded again from what the store committed.
    void restart() {
        // Dropping the model is essential: after a kill it still holds the bought goods in memory,
        // and only a model loaded afresh shows what was really saved.
        crashing->restart();
        Singleton<UserData>::destroyInstance();
        user().loadData();
    }

    // Borrowed from the KeyValueStore holder; startOver replaces it together with the store.
    testsupport::CrashingStore* crashing = nullptr;
};

// The kill point moves forward one write at a time until a purchase gets through without reaching
// it. If a purchase made three store writes, rounds 1, 2 and 3 would be killed and round 4 would
// end the loop with the check of the complete purchase.
TEST_F(PurchaseCrash, AKillAtAnyWriteLeavesAllOrNoneOfEachPurchase) {
    for (const Case& c : cases()) {
        for (int at = 1;; ++at) {
            // Ends the loop if every round reports a kill, for instance because a purchase keeps
            // writing.
            ASSERT_LT(at, 100) << c.name << " never ends";
            startOver();
            const std::vector<int> before = observe(user());
            // Armed only after the set-up and the first observation, so that the writes of
            // startOver cannot trigger it.
            crashing->crashAt(at);
            c.buy(user());
            // Read from memory before the restart; in the round without a kill this is what the
            // reloaded model must equal.
            const std::vector<int> bought = observe(user());
            const bool crashed = crashing->crashed();
            restart();
            // A kill at any write, the last one included, has to leave the old state. Finding the
            // complete purchase here would fail too.
            if (crashed) {
                EXPECT_EQ(observe(user()), before) << c.name << ": killed at write " << at;
                continue;
            }
            // Without this check a refused purchase would pass, since its state before, after and
            // reloaded is the same.
            EXPECT_NE(bought, before) << c.name << ": the purchase did nothing";
            EXPECT_EQ(observe(user()), bought) << c.name << ": all of it is kept";
            EXPECT_GT(at, 1) << c.name << " wrote nothing";
            break;
        }
    }
}

// The second claim is refused by the mark in memory and the third by the mark read back from the
// store. The last comparison shows that the reward survived the restart and that neither refusal
// changed anything.
TEST_F(PurchaseCrash, TheDownloadRewardIsPaidOnce) {
    startOver();
    EXPECT_EQ(user().purchase(TuiJianXiaZaiLayer::downloadReward()), PurchaseResult::Bought);
    const std::vector<int> paid = observe(user());
    EXPECT_EQ(user().purchase(TuiJianXiaZaiLayer::downloadReward()), PurchaseResult::AlreadyPaid);
    restart();
    EXPECT_EQ(user().purchase(TuiJianXiaZaiLayer::downloadReward()), PurchaseResult::AlreadyPaid);
    EXPECT_EQ(observe(user()), paid);
}

TEST_F(PurchaseCrash, APurchaseThatCannotBePaidChangesNothing) {
    struct Refused {
        const char* name;
        Purchase purchase;
        PurchaseResult result;
    };
    Purchase tooDear;
    // One more than the 500 diamonds held, with an item attached that must not be handed out.
    tooDear.diamonds = 501;
    tooDear.grants.push_back({Goods::Item, 1, 1});
    // The copy keeps the item and only moves the price to coins, one more than the 1000 held.
    Purchase tooRich = tooDear;
    tooRich.diamonds = 0;
    tooRich.coins = 1001;
    Purchase overLimit = topup::coinTopUpPurchase();
    overLimit.limitUses = 5;  // four are left after the VIP level
    for (const Refused& r : {Refused{"diamonds", tooDear, PurchaseResult::NotEnough},
                             Refused{"coins", tooRich, PurchaseResult::NotEnough},
                             Refused{"daily count", overLimit, PurchaseResult::LimitReached}}) {
        startOver();
        const std::vector<int> before = observe(user());
        EXPECT_EQ(user().purchase(r.purchase), r.result) << r.name;
        EXPECT_EQ(observe(user()), before) << r.name;
    }
}

// These purchases are settled, so a short purse is emptied instead of causing NotEnough.
TEST_F(PurchaseCrash, WhatTheServerBookedIsTakenAsFarAsHeldAndNeverRefused) {
    struct Booked {
        const char* name;
        Purchase purchase;
        int coins;
        int diamonds;
    };
    // The manor takes 1500 coins from 1000, leaving 0, and 30 diamonds from 500, leaving 470. The
    // chest takes 650 diamonds from 500, leaving 0. The slot play shows that the price goes before
    // the prize: 600 from 500 leaves 0, then the 40 won are added; adding them first would give
    // 540 - 600 and end at 0.
    for (const Booked& b : {Booked{"manor upgrade", zhuangyuan::upgradePurchase(manorPrices(), false), 0, 470},
                            Booked{"ten decoration chest", chestPrizes(5, {1}, 650, true), 1000, 0},
                            Booked{"slot play", slotrules::playPurchase({600, {}, {}}, 40), 1000, 40}}) {
        startOver();
        EXPECT_EQ(user().purchase(b.purchase), PurchaseResult::Bought) << b.name;
        EXPECT_EQ(user().getJinBi(), b.coins) << b.name;
        EXPECT_EQ(user().getZuanShi(), b.diamonds) << b.name;
    }
}

}  // namespace

// Uses the same moving kill point as the purchases, but looks at the diamonds and at whether the
// order can still be credited.
TEST_F(PurchaseCrash, APaidOrderIsMarkedCreditedOnlyWithItsDiamonds) {
    for (int at = 1;; ++at) {
        ASSERT_LT(at, 100) << "the credit never ends";
        startOver();
        const int before = user().getZuanShi();
        crashing->crashAt(at);
        payside::creditOrder("order-1", 6, 60, 0);
        const bool crashed = crashing->crashed();
        restart();
        if (crashed) {
            EXPECT_EQ(user().getZuanShi(), before) << "killed at write " << at;
            // The retry after a kill must succeed. A mark saved without the diamonds would make
            // creditOrder return false here, and the player would never get the 60.
            EXPECT_TRUE(payside::creditOrder("order-1", 6, 60, 0)) << "killed at write " << at << ": the order is lost";
            EXPECT_EQ(user().getZuanShi(), before + 60);
            continue;
        }
        EXPECT_EQ(user().getZuanShi(), before + 60);
        // The mark was loaded from the store after the restart, so the same order id is refused in
        // a later session as well.
        EXPECT_FALSE(payside::creditOrder("order-1", 6, 60, 0)) << "credited twice";
        EXPECT_GT(at, 1);
        break;
    }
}
