// The facility upgrades as a player meets them, against the real local server: level 3 won,
// the map's upgrades button opens the restaurant, the stove is upgraded with coins, its build
// timer runs out on the device clock, the result panel is closed and the screen left, and the
// next level's pots cook faster.
#include "game/restaurant/ShengJi.h"
#include "tests/scenario/DevServerRoad.h"

namespace {

class UpgradeDevServer : public DevServerRoad {
protected:
    // Frames the stove takes for the first pot a customer asks for (-1: none was cooked).
    static int cookingFrames(GameLayer* screen) {
        const support::LevelPlayer player(*screen);
        int dish = 0;
        for (int i = 0; i < 20 * 60 && (dish = player.neededDish()) == 0; ++i) stepFrames(1);
        player.cook(dish);
        const level::LevelState& st = screen->sim().state();
        if (!st.cooking) return -1;
        int frames = 0;
        for (; st.cooking && frames < 20 * 60; ++frames) stepFrames(1);
        return frames;
    }
    // Lets seconds pass on the frames and on the device clock.
    void pass(float seconds) {
        for (int i = int(seconds * 60); i > 0; --i) {
            clock().advance(1.0 / 60);
            stepFrames(1);
        }
    }
};

TEST_F(UpgradeDevServer, AfterLevelThreeTheStoveIsUpgradedAndCooksFaster) {
    launch();
    logInToTheMap();
    // Levels 1 and 2 and the guides of levels 3 to 5 are behind this player.
    for (const char* done : {"normalGuide_3", "mapGuide_3", "mapGuide_4", "mapGuide_5"}) plantInt(done, 1);
    user().setGuanKa(1, 3);
    user().setGuanKa(2, 3);
    user().setGuanKaTh(3);
    hub()->removeGameMenu();
    hub()->toGameMenu();
    stepFrames(3 * 60);
    int before = 0;
    winFrontierLevel([&](GameLayer* screen) { before = cookingFrames(screen); });
    ASSERT_EQ(user().getGuanKaTh(), 4);
    ASSERT_GT(before, 0);

    // The walk to the new frontier opens its level's description: the player closes it.
    if (hub()->getPauseLayer()->isVisible()) {
        stepFrames(30);
        tap(engine::ui::seekWidgetByName(hub()->getPauseLayer()->page(14), "Button_14_guanbi"));
        stepFrames(30);
    }
    tap(engine::ui::seekWidgetByName(map(), "Button_menu_1"));
    ShengJi* upgrades = hub()->getShengJi();
    ASSERT_NE(upgrades, nullptr);
    ASSERT_EQ(upgrades->getParent(), hub());
    const int stove = shengji::kDianCiLu;
    const int price = upgrades->data(stove).jinbi;
    ASSERT_GE(user().getJinBi(), price) << "level 3's takings pay for the stove";
    const int coins = user().getJinBi();
    engine::Node* panel = upgrades->facilityPanel(stove);
    tap(engine::findNodeByName(engine::ui::getChildWidgetByName(panel, "Panel_xiaodj"), "Image_301"));
    tap(engine::findNodeByName(engine::ui::getChildWidgetByName(panel, "Panel_dadj"), "Button_djsj01"));
    EXPECT_EQ(user().getJinBi(), coins - price);
    ASSERT_EQ(user().getShengJiIndex(stove), 1);

    pass(static_cast<float>(upgrades->data(stove).shijian) + 1.5f);
    EXPECT_EQ(user().getChuJuLevel(stove), 1);
    engine::Node* result = engine::findNodeByName(upgrades, "Panel_sjxx01");
    ASSERT_TRUE(stepUntil([&] { stepFrames(1); return result->isVisible(); }, 5));
    tap(engine::findNodeByName(result, "Button_xzwc01"));
    tap(engine::ui::getChildWidgetByName(engine::ui::seekWidgetByName(upgrades, "Panel_djsj"), "Button_fanhui"));
    stepFrames(2);
    EXPECT_EQ(hub()->getShengJi(), nullptr) << "the screen is gone";

    int after = 0;
    winFrontierLevel([&](GameLayer* screen) { after = cookingFrames(screen); });
    EXPECT_GT(after, 0);
    EXPECT_LT(after, before) << "the upgraded stove cooks faster";
}

}  // namespace
