// The hub's recharge screens: the recharge screen made at preload step 6, held and shown again;
// the daily tiers, the first-recharge offer and the bundles at z-order 5; the map's buttons that
// open them and its daily-recharge dot.
#include "engine/ui/WidgetFinder.h"
#include "game/map/GameMenu.h"
#include "game/offers/ShopScene.h"
#include "game/offers/ShouChongLiBaoLayer.h"
#include "tests/hub/HubFixture.h"

namespace {

class HubRechargeTest : public HubFixture {
protected:
    // Touches the centre of a widget of the running scene.
    void tap(engine::ui::Widget* widget) {
        // A failed assertion leaves only this helper, not the calling test, so the test goes on
        // without the touch and fails again at its next check.
        ASSERT_NE(widget, nullptr);
        const engine::Size size = widget->getContentSize();
        // Touches are given in world coordinates, so the centre is converted from the widget's own
        // space.
        const engine::Vec2 at = widget->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        director()->touch(engine::TouchPhase::Began, at);
        director()->touch(engine::TouchPhase::Ended, at);
        stepFrames(1);
    }
    // The hub's children shown as screen, at the shop's z-order.
    static int shownAtFive(const GameScene* hub, const std::string& screen) {
        int n = 0;
        for (const engine::Node* child : hub->getChildren()) {
            // The bool counts as 0 or 1. A screen with the right description at another z-order is
            // not counted.
            n += child->getDescription() == screen && child->getLocalZOrder() == GameScene::kZShop;
        }
        return n;
    }
    // Removes the hub's children shown as screen.
    static void close(GameScene* hub, const std::string& screen) {
        // The matches are collected first because removing a child changes the very list that the
        // loop walks.
        std::vector<engine::Node*> found;
        for (engine::Node* child : hub->getChildren()) {
            if (child->getDescription() == screen) found.push_back(child);
        }
        for (engine::Node* child : found) child->removeFromParent();
    }
};

TEST_F(HubRechargeTest, PreloadStepSixMakesTheRechargeScreenThatToShopShows) {
    GameScene* hub = runHub();
    // Nothing makes the recharge screen before step 6 or the first toShop call.
    EXPECT_EQ(hub->getShopScene(), nullptr);
    hub->init_ziyuan(6);
    ShopScene* first = hub->getShopScene();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), nullptr) << "made, not shown";
    OfferHub* offers = hub;
    offers->toShop(nullptr);
    // The screen is already on the hub, so the second call must neither add it again nor make
    // another.
    offers->toShop(nullptr);
    EXPECT_EQ(shownAtFive(hub, "ShopScene"), 1) << "shown once";
    EXPECT_EQ(first->getParent(), hub);
    // Taking the screen off its parent must not free it: the hub keeps hold of it between
    // showings, so the next call shows the same object.
    first->removeFromParent();
    offers->toShop(nullptr);
    EXPECT_EQ(first->getParent(), hub) << "the same screen again";
    hub->init_ziyuan(6);
    EXPECT_NE(hub->getShopScene(), first) << "a new screen each time the step runs";
}

TEST_F(HubRechargeTest, ToShopWithoutThePreloadMakesTheScreen) {
    GameScene* hub = runHub();
    OfferHub* offers = hub;
    // Step 6 has not run here, so toShop has to make the screen itself before it shows it.
    offers->toShop(nullptr);
    ASSERT_NE(hub->getShopScene(), nullptr);
    EXPECT_EQ(shownAtFive(hub, "ShopScene"), 1);
}

TEST_F(HubRechargeTest, TheTiersTheFirstRechargeOfferAndTheBundlesOpenAtZFive) {
    GameScene* hub = runHub();
    OfferHub* offers = hub;
    offers->toMeiriChongzhi();
    offers->toChaoZhi();
    offers->toShouChong();
    EXPECT_EQ(shownAtFive(hub, "EverydayPay"), 1);
    EXPECT_EQ(shownAtFive(hub, "ChaoZhiTaoCan"), 1);
    auto* offer = dynamic_cast<ShouChongLiBaoLayer*>(hub->getChildByName("libaoLayer"));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getLocalZOrder(), GameScene::kZShop);
    // The diamond shortage offer also has index 2, so the index can't tell the two apart. The
    // pictures do: Image_sclb is visible here and Image_zsbz hidden.
    EXPECT_EQ(offer->getIndex(), 2);
    EXPECT_TRUE(engine::ui::seekWidgetByName(offer, "Image_sclb")->isVisible());
    EXPECT_FALSE(engine::ui::seekWidgetByName(offer, "Image_zsbz")->isVisible());
}

TEST_F(HubRechargeTest, TheMapsButtonsOpenTheRechargeScreens) {
    GameScene* hub = runHub();
    markMapGuidesDone();  // the map's guides are the tutorials' tests
    // Step 9 runs before the map is opened, and the frame after toGameMenu lets the map settle
    // before its buttons are touched.
    hub->init_ziyuan(9);
    hub->toGameMenu();
    stepFrames(1);
    const struct {
        const char* button;
        const char* screen;
    } cases[] = {{"Button_menu_8", "ShopScene"},
                 {"Button_hd07", "EverydayPay"},
                 {"Button_hd03", "ShouChongLiBaoLayer"},
                 {"Button_hd05", "ChaoZhiTaoCan"}};
    // Each pass touches one button, expects exactly one screen at the shop's z-order, and clears
    // it away before the next button is tried.
    for (const auto& c : cases) {
        tap(engine::ui::seekWidgetByName(hub->getGameMenu(), c.button));
        EXPECT_EQ(shownAtFive(hub, c.screen), 1) << c.button;
        close(hub, c.screen);  // it covers the map
    }
}

TEST_F(HubRechargeTest, TheDailyRechargeDotShowsWhileATierIsClaimable) {
    GameScene* hub = runHub();
    markMapGuidesDone();  // the map's guides are the tutorials' tests
    hub->init_ziyuan(9);
    hub->toGameMenu();
    // The inner search finds the button and the outer one looks only below it, so an image with
    // the same name elsewhere on the map can't be picked up.
    auto* dot = engine::ui::seekWidgetByName(engine::ui::seekWidgetByName(hub->getGameMenu(), "Button_hd07"), "Image_th01");
    ASSERT_NE(dot, nullptr);
    const struct {
        int states[3];
        bool shown;
    } steps[] = {{{0, 0, 0}, false}, {{1, 0, 0}, true}, {{2, 1, 0}, true}, {{2, 2, 0}, false}};
    for (const auto& s : steps) {
        for (int i = 0; i < 3; ++i) user()->setEverydayPayState(i, s.states[i]);
        // The dot is brought up to date by the clock tick, so each set of states needs one tick
        // before the check.
        hub->updateTime(1.0f);
        EXPECT_EQ(dot->isVisible(), s.shown) << s.states[0] << s.states[1] << s.states[2];
    }
}

}  // namespace
