// The storage screens against the real local server, as a player goes them: from the map the
// manor opens with the server's fields, fills while the server's clock runs, collects into the
// stock and upgrades for coins; the chests open a paid and then a free draw whose prizes are
// credited and claimed; the warehouse sells ingredients the manor brought. A level's reminder of
// low ingredients leads to the manor when it holds some of them.
#include "game/level/PauseLayer.h"
#include "game/storage/BaoXiang.h"
#include "game/storage/CangKuLayer.h"
#include "game/storage/ZhuangYuanLayer.h"
#include "tests/scenario/DevServerRoad.h"
#include "tests/support/ModelEdit.h"

namespace {

class StorageDevServer : public DevServerRoad {
protected:
    static engine::Node* named(engine::Node* root, const std::string& name) {
        return engine::ui::seekWidgetByName(root, name);
    }
    static ZhuangYuanLayer* manor() {
        ZhuangYuanLayer* layer = hub()->getZhuangYuanLayer();
        return layer && layer->getParent() ? layer : nullptr;
    }
    // Opens the manor; seconds (when given) receives the game seconds its opening took, during
    // which the fields' timers ran on from the server's values.
    static void openManor(int* seconds = nullptr) {
        tap(named(map(), "Button_sc011"));
        int frames = 30;
        ASSERT_TRUE(stepUntil([&frames] { return manor() != nullptr || (++frames, false); }))
            << "the manor opens on the server's answer";
        stepFrames(30);
        if (seconds) *seconds = frames / 60 + 1;
    }
    // The player has reached level: the upload tells the server, whose manor yields only the
    // fields shown from the frontier it holds.
    void reachFrontier(int level) {
        user().setGuanKaTh(level);
        user().updateData();
        ASSERT_TRUE(stepUntil([] { return !user().isUploadPending(); }));
    }
    static void closeManor() {
        tap(named(named(manor(), "Image_shjouji01"), "Button_guanbi"));
        stepFrames(2);
        ASSERT_EQ(hub()->getZhuangYuanLayer(), nullptr);
    }
};

TEST_F(StorageDevServer, APlayerCollectsTheManorAndUpgradesIt) {
    launch();
    logInToTheMap();
    // As after five levels won, with the coins they brought.
    reachFrontier(6);
    user().setJinBi(5000);
    user().setZuanShi(50);

    int opening = 0;
    openManor(&opening);
    EXPECT_EQ(manor()->getShownIds(), (std::vector<int>{3, 4, 6, 8, 9, 11}));
    EXPECT_EQ(user().getZhuangYuan()[3].nummax, 40);
    EXPECT_EQ(user().getZhuangYuan()[3].dtimemax, 120);
    EXPECT_EQ(user().getZhuangYuan()[3].num, 1) << "a new manor's first crop is ready";
    // A full period as the server sent it, less the seconds that passed while the manor opened.
    EXPECT_LE(user().getZhuangYuan()[3].dtime, 120);
    EXPECT_GE(user().getZhuangYuan()[3].dtime, 120 - opening);
    closeManor();

    m_server->advance(250);
    openManor();
    ASSERT_EQ(user().getZhuangYuan()[3].num, 3) << "the server's fields grew on the first crop";
    const int stock3 = user().getCailiaoData()[3].num;
    const int stock4 = user().getCailiaoData()[4].num;
    tap(named(manor(), "Button_sjsj02"));
    ASSERT_TRUE(stepUntil([&] { return user().getCailiaoData()[3].num != stock3; })) << "the collection is credited";
    EXPECT_EQ(user().getCailiaoData()[3].num, stock3 + 3);
    EXPECT_EQ(user().getCailiaoData()[4].num, stock4 + 2);
    EXPECT_EQ(user().getZhuangYuan()[3].num, 0);
    stepFrames(3 * 60);  // the icons fly to the chest

    tap(named(manor(), "Button_sjsj01"));
    const int coinPrice = user().getNumJinBi();
    const int diamondPrice = user().getNumZuanShi();
    tap(named(manor(), "Button_scshengji"));
    ASSERT_TRUE(stepUntil([] { return user().getZYNumLevel() == 2; })) << "the server raised the level";
    EXPECT_EQ(user().getJinBi(), 5000 - coinPrice);
    EXPECT_EQ(user().getZuanShi(), 50 - diamondPrice);
    EXPECT_EQ(user().getZhuangYuan()[3].nummax, 50);
    tap(named(named(manor(), "Panel_86"), "Button_guanbi"));
    closeManor();
}

TEST_F(StorageDevServer, TheReminderOfALevelLeadsToTheManorWhichCollectsIntoTheStock) {
    launch();
    logInToTheMap();
    reachFrontier(8);
    openManor();  // the first visit lays the fields out
    closeManor();
    m_server->advance(250);
    openManor();
    ASSERT_GT(user().getZhuangYuan()[3].num, 0) << "the server's fields grew";
    closeManor();
    testsupport::setIngredient(user(), 3, 0);

    user().setDangQianGuan(8);
    hub()->toGameShuoMing(8);
    stepFrames(30);
    PauseLayer* host = hub()->getPauseLayer();
    for (const char* variant : {"Panel_kstj01", "Panel_kstj02"}) {
        engine::Node* v = named(host->page(14), variant);
        if (v->isVisible()) tap(named(v, "Button_14_quding"));
    }
    stepFrames(30);
    ASSERT_EQ(host->getIndex(), 4) << "the reminder of low ingredients";
    engine::Node* toManor = named(host->page(4), "Button_4_shouji");
    ASSERT_TRUE(toManor->isVisible());
    tap(toManor);
    stepFrames(30);
    ASSERT_NE(manor(), nullptr);
    EXPECT_FALSE(host->isVisible());
    const int ready = user().getZhuangYuan()[3].num;
    tap(named(manor(), "Button_sjsj02"));
    ASSERT_TRUE(stepUntil([] { return user().getCailiaoData()[3].num > 0; })) << "the server's collection is credited";
    EXPECT_EQ(user().getCailiaoData()[3].num, ready);
    stepFrames(3 * 60);
    closeManor();
    EXPECT_TRUE(map()->isVisible());
}

TEST_F(StorageDevServer, APlayerOpensTheChestsPaidAndThenFree) {
    launch();
    logInToTheMap();
    user().setGuanKaTh(10);
    user().setZuanShi(100);
    tap(named(map(), "Button_cdbx01"));
    stepFrames(2);
    auto* chests = dynamic_cast<BaoXiang*>(hub()->getChildByName(BaoXiang::kName));
    ASSERT_NE(chests, nullptr);
    const int draws = user().getChouJiangCiShu();

    // Two ingredient draws: whichever of free and paid the server's counters offer first, the
    // other follows (a free draw makes the next one wait; a paid answer brings the counters).
    bool sawFree = false;
    bool sawPaid = false;
    for (int round = 0; round < 2; ++round) {
        const bool free = chests->isFreeShiCai();
        (free ? sawFree : sawPaid) = true;
        const int diamonds = user().getZuanShi();
        const int left = user().getChouJiangCiShu();
        const int coins = user().getJinBi();
        std::vector<int> stock;
        for (const cailiaoData& c : user().getCailiaoData()) stock.push_back(c.num);
        tap(named(chests, "Button_bxc01"));
        EXPECT_EQ(user().getChouJiangCiShu(), free ? left : left - 1) << "a paid draw lowers the count as it asks";
        ASSERT_TRUE(stepUntil([&] { return named(chests, "Panel_zedang0")->isVisible(); })) << "the chest opens";
        EXPECT_EQ(user().getZuanShi(), free ? diamonds : diamonds - 16);
        ASSERT_EQ(chests->getPrizeIds().size(), 3u);
        bool credited = user().getJinBi() != coins;
        for (std::size_t i = 0; i < stock.size(); ++i) credited = credited || user().getCailiaoData()[i].num != stock[i];
        EXPECT_TRUE(credited) << "the server's prizes are credited";
        ASSERT_TRUE(stepUntil([&] { return named(chests, "Button_sclingqu")->isVisible(); }));
        tap(named(chests, "Button_sclingqu"));
        ASSERT_TRUE(stepUntil([&] { return !named(chests, "Panel_zedang0")->isVisible(); }));
    }
    EXPECT_TRUE(sawFree && sawPaid);
    EXPECT_LT(user().getChouJiangCiShu(), draws);
    tap(named(chests, "Button_guanbi"));
    stepFrames(2);
    EXPECT_EQ(hub()->getChildByName(BaoXiang::kName), nullptr);
}

TEST_F(StorageDevServer, APlayerSellsIngredientsInTheWarehouse) {
    launch();
    logInToTheMap();
    tap(named(map(), "Button_ck_011"));
    stepFrames(30);
    CangKuLayer* warehouse = nullptr;
    for (engine::Node* child : hub()->getChildren()) {
        if (auto* w = dynamic_cast<CangKuLayer*>(child)) warehouse = w;
    }
    ASSERT_NE(warehouse, nullptr) << "the map's warehouse button opens it";
    int id = 3;
    while (id <= 12 && user().getCailiaoData()[id].num <= 0) ++id;
    ASSERT_LE(id, 12) << "a fresh player owns some ingredient";
    const int owned = user().getCailiaoData()[id].num;
    const int coins = user().getJinBi();
    auto* list = static_cast<engine::ui::Widget*>(named(warehouse, "ScrollView_ckscg01"));
    tap(list->getChildByTag(id));
    tap(named(named(warehouse, "Panel_cktik01"), "Button_tscs01"));
    tap(named(named(warehouse, "Panel_chushou"), "Button_shcs03"));
    EXPECT_EQ(user().getCailiaoData()[id].num, owned - 1);
    EXPECT_GT(user().getJinBi(), coins);
    tap(named(warehouse, "Button_ckzs01"));
    stepFrames(60);
    EXPECT_EQ(warehouse->getPage(), 2);
    tap(named(named(warehouse, "Image_ck02"), "Button_guanbi"));
    stepFrames(2);
    for (engine::Node* child : hub()->getChildren()) EXPECT_EQ(dynamic_cast<CangKuLayer*>(child), nullptr);
}

}  // namespace
