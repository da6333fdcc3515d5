// The storage screens against the real local server, as a player goes them: from the map the
// manor opens with the server's fields, fills while the server's clock runs, collects into the
// stock and upgrades for coins.
#include "game/storage/ZhuangYuanLayer.h"
#include "tests/scenario/DevServerRoad.h"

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
    static void openManor() {
        tap(named(map(), "Button_sc011"));
        ASSERT_TRUE(stepUntil([] { return manor() != nullptr; })) << "the manor opens on the server's answer";
        stepFrames(30);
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
    user().setGuanKaTh(6);
    user().setJinBi(5000);
    user().setZuanShi(50);

    openManor();
    EXPECT_EQ(manor()->getShownIds(), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(user().getZhuangYuan()[3].nummax, 10);
    EXPECT_EQ(user().getZhuangYuan()[3].dtime, 300);
    closeManor();

    m_server->advance(700);
    openManor();
    ASSERT_EQ(user().getZhuangYuan()[3].num, 2) << "the server's fields grew";
    const int stock3 = user().getCailiaoData()[3].num;
    const int stock4 = user().getCailiaoData()[4].num;
    tap(named(manor(), "Button_sjsj02"));
    ASSERT_TRUE(stepUntil([&] { return user().getCailiaoData()[3].num != stock3; })) << "the collection is credited";
    EXPECT_EQ(user().getCailiaoData()[3].num, stock3 + 2);
    EXPECT_EQ(user().getCailiaoData()[4].num, stock4 + 1);
    EXPECT_EQ(user().getZhuangYuan()[3].num, 0);
    stepFrames(3 * 60);  // the icons fly to the chest

    tap(named(manor(), "Button_sjsj01"));
    const int coinPrice = user().getNumJinBi();
    const int diamondPrice = user().getNumZuanShi();
    tap(named(manor(), "Button_scshengji"));
    ASSERT_TRUE(stepUntil([] { return user().getZYNumLevel() == 2; })) << "the server raised the level";
    EXPECT_EQ(user().getJinBi(), 5000 - coinPrice);
    EXPECT_EQ(user().getZuanShi(), 50 - diamondPrice);
    EXPECT_EQ(user().getZhuangYuan()[3].nummax, 15);
    tap(named(named(manor(), "Panel_86"), "Button_guanbi"));
    closeManor();
}

}  // namespace
