// What the level screen shows of its own: the ingredient buttons' stock pictures, the hint hand
// following the recipe, the special customer's pose between courses, and the Back key with and
// without the download page's web view.
#include "engine/core/TreeDump.h"
#include "engine/services/WebView.h"
#include "tests/level/screen_fixture.h"

namespace level::testing {
namespace {

// Plays levels through taps and stepped frames and checks the pictures, labels, figures and
// bubbles that result. A test starts a level, lets frames pass so the screen catches up, then
// looks widgets up by name. Stock and item counts live in the user data, the running state is read
// through st(), and the labels must agree with both. Tests that change the user data directly
// therefore need a refresh or a resume before they look at the screen.
class DisplayTest : public ScreenFixture {
protected:
    // The hint hand: the "dqita" figure on the screen above everything.
    const engine::Armature* hintHand() const {
        // The hand is recognised by its z-order of 1000 alone; the result is null when no child
        // has it or when that child is not an armature.
        for (const engine::Node* child : screen->getChildren())
            if (child->getLocalZOrder() == 1000) return dynamic_cast<const engine::Armature*>(child);
        return nullptr;
    }
    // Where the hand points: the lower-left corner of the widget, in the screen's space.
    engine::Vec2 cornerOf(const std::string& name) const {
        // Goes through world space because the widget may sit deep in the tree, while the hand's
        // position is relative to the screen.
        return screen->convertToNodeSpace(widget(name)->convertToWorldSpace(engine::Vec2(0, 0)));
    }
};

TEST_F(DisplayTest, IngredientButtonsShowTheStockPictureAndTheSoldOutMark) {
    startLevel(1);
    // The picture changes between 6 and 5 and again between 2 and 1; the sold-out mark comes only
    // at 0. Going from 0 to 12 at the end checks that the mark goes away again.
    const struct {
        int stock;
        const char* picture;
        bool soldOut;
    } cases[] = {
        {6, "daojushengji/dm/roupian_01.png", false}, {5, "daojushengji/dm/roupian_02.png", false},
        {2, "daojushengji/dm/roupian_02.png", false}, {1, "daojushengji/dm/roupian_03.png", false},
        {0, "daojushengji/dm/roupian_03.png", true},  {12, "daojushengji/dm/roupian_01.png", false},
    };
    for (const auto& c : cases) {
        // setCailiaoNum takes a difference, so the present number is subtracted to land exactly on
        // the case's stock.
        user().setCailiaoNum(3, c.stock - user().getCailiaoData()[3].num);
        // Redraws the button of ingredient 3 from the new stock.
        screen->setShiCaiHuiBu(3);
        const auto* button = dynamic_cast<engine::ui::Button*>(widget("Button_shicai_3"));
        EXPECT_EQ(button->getTextureNormal().getName(), c.picture) << c.stock;
        EXPECT_EQ(widget("Image_shicaizd_03")->isVisible(), c.soldOut) << c.stock;
        EXPECT_EQ(dynamic_cast<engine::ui::TextAtlas*>(widget("AtlasLabel_220_3"))->getString(), std::to_string(c.stock));
    }
}

TEST_F(DisplayTest, OnlyTheLevelsIngredientButtonsShowAndTheBasesHaveNoStockLabel) {
    startLevel(1);
    for (int i = 1; i <= 12; ++i) {
        const bool level1 = i == 1 || i == 2 || i == 8;
        EXPECT_EQ(widget("Button_shicai_" + std::to_string(i))->isVisible(), level1) << i;
        // The label's own flag does not depend on the level: ingredient 3 has its button hidden
        // here and its label still set visible.
        EXPECT_EQ(widget("AtlasLabel_220_" + std::to_string(i))->isVisible(), i > 2) << i;
    }
}

TEST_F(DisplayTest, TheHintHandFollowsTheRecipeAndGoesOnAWrongTap) {
    startLevel(1);
    stepFrames(1);  // the first customer arrives and the hint shows at once
    // The same figure is kept for the whole test: the hint moves, hides and shows it again.
    const engine::Armature* hand = hintHand();
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getAnimation()->getCurrentMovementID(), "dzhishi");
    // Each step taps, then names the widget the hand must move to: base 2, side 8, then the first
    // check box. The first step taps nothing and checks the opening hint. The anchor differs for
    // the check box, 0.22 against 0.37.
    const struct {
        const char* tap;
        const char* next;
        float anchorX;
    } steps[] = {
        {nullptr, "Button_shicai_2", 0.37f},
        {"Button_shicai_2", "Button_shicai_8", 0.37f},
        {"Button_shicai_8", "CheckBox_anniu_1", 0.22f},
    };
    for (const auto& step : steps) {
        if (step.tap) tap(step.tap);
        stepFrames(1);
        EXPECT_TRUE(hand->isVisible()) << step.next;
        EXPECT_EQ(hand->getPosition(), cornerOf(step.next)) << step.next;
        EXPECT_FLOAT_EQ(hand->getAnchorPoint().x, step.anchorX) << step.next;
        EXPECT_FLOAT_EQ(hand->getAnchorPoint().y, 0.35f) << step.next;
    }
    tap("CheckBox_anniu_1");
    stepFrames(1);
    EXPECT_FALSE(hand->isVisible()) << "any other button hides it";

    // Asks for the hint again, so that the wrong tap below has a visible hand to hide.
    screen->shoushitishi(true);
    stepFrames(1);
    ASSERT_TRUE(hand->isVisible());
    tap("Button_shicai_1");  // not the recipe's base
    stepFrames(1);
    EXPECT_FALSE(hand->isVisible());
}

TEST_F(DisplayTest, TheSpecialCustomerWaitsForTheNextCourseInItsPose) {
    startLevel(5);  // its first customer is the special one, at seat 2
    stepFrames(1);
    engine::Armature* figure = figureAt(2);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getAnimation()->getCurrentMovementID(), "daweiwang0_01");
    // The picture's tag holds the dish number, which tells the test what to cook.
    const int first = widget("Image_23_2_3")->getTag();
    cook(first);
    ASSERT_TRUE(runUntil([&] { return figure->getAnimation()->getCurrentMovementID() == "daweiwang0_03"; }, 30.0f));
    const Customer* customer = st().customerAt(2);
    ASSERT_NE(customer, nullptr);
    // The tag already names the second course while the figure is still in its waiting pose,
    // before the picture has finished fading.
    EXPECT_EQ(widget("Image_23_2_3")->getTag(), customer->caipuID2) << "the next course's dish";
    run(0.25f);
    // Sampled a quarter of a second in, halfway through the change; by the end of the test the
    // opacity must be back at 255.
    EXPECT_LT(widget("Image_23_2_3")->getOpacity(), 255) << "the dish picture fades to the next course";
    ASSERT_TRUE(runUntil([&] { return figure->getAnimation()->getCurrentMovementID() == "daweiwang1_01"; }, 3.0f));
    EXPECT_TRUE(figure->getAnimation()->isPlaying());
    run(1.0f);
    EXPECT_EQ(widget("Image_23_2_3")->getOpacity(), 255);
}

TEST_F(DisplayTest, AnItemTapShowsItsBubbleForTwoSecondsAndItsCount) {
    // setGameDaoJuNum also takes a difference, so this gives each of the four items a count of 2.
    for (int n = 1; n <= 4; ++n) user().setGameDaoJuNum(n, 2 - user().getGameDaoJuNum(n));
    startLevel(1);
    stepFrames(1);
    const auto count = [this](int n) {
        const std::string name = "Button_daoju0" + std::to_string(n);
        // The search starts at the item's button because the count label has the same name under
        // each of them.
        return dynamic_cast<engine::ui::TextAtlas*>(engine::ui::seekWidgetByName(widget(name), "AtlasLabel_djs02"))->getString();
    };
    const auto bubble = [this](int n) { return engine::ui::seekWidgetByName(widget("Button_daoju0" + std::to_string(n)), "Image_82"); };
    EXPECT_EQ(count(3), "2");
    tap("Button_daoju03");  // more time, within the first 20 seconds: not used
    stepFrames(1);
    ASSERT_TRUE(bubble(3)->isVisible());
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(engine::ui::seekWidgetByName(bubble(3), "Label_83"))->getString(),
              "营业才刚开始，先不用加时间");
    // A refused use costs nothing, so the count stays at 2.
    EXPECT_EQ(count(3), "2");

    const int stock = user().getCailiaoData()[8].num;
    tap("Button_daoju04");  // restock
    stepFrames(1);
    EXPECT_FALSE(bubble(3)->isVisible()) << "one bubble at a time";
    ASSERT_TRUE(bubble(4)->isVisible());
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(engine::ui::seekWidgetByName(bubble(4), "Label_83"))->getString(),
              "每种食材都补充了5份！");
    EXPECT_EQ(count(4), "1");
    // Restocking spends one item, 2 to 1, and adds 5 to the ingredient; the label must show it
    // without a further refresh.
    EXPECT_EQ(dynamic_cast<engine::ui::TextAtlas*>(widget("AtlasLabel_220_8"))->getString(), std::to_string(stock + 5));
    // The floating +5 is a child of the button, tagged with the ingredient's number. Ingredient 8
    // is the only one of this level with a stock label.
    for (const int i : {8}) EXPECT_NE(widget("Button_shicai_" + std::to_string(i))->getChildByTag(i), nullptr) << "+5 over " << i;
    run(2.0f);
    EXPECT_FALSE(bubble(4)->isVisible());
    EXPECT_EQ(widget("Button_shicai_8")->getChildByTag(8), nullptr) << "the +5 has faded away";
}

TEST_F(DisplayTest, AnItemWithNoneLeftOpensItsPurchaseAndClosingItKeepsTheLevelRunning) {
    user().setGameDaoJuNum(1, -user().getGameDaoJuNum(1));
    startLevel(1);
    stepFrames(1);
    tap("Button_daoju01");
    stepFrames(30);
    EXPECT_TRUE(st().paused) << "the shop's purchase is on top";
    EXPECT_NE(engine::dumpVisibleTree(director()->getRunningScene()).find("一键上菜"), std::string::npos);
    // The close button belongs to the shop's layer, so it is looked up from the hub and not from
    // the level screen.
    tap(engine::ui::seekWidgetByName(hub, "Button_goumaiguanbi"));
    // Read after closing, so the growth checked below is level time that passed once the purchase
    // was gone.
    const float before = st().elapsed;
    stepFrames(30);
    EXPECT_FALSE(st().paused);
    EXPECT_GT(st().elapsed, before + 0.4f);
    // Closing the purchase buys nothing.
    EXPECT_EQ(user().getGameDaoJuNum(1), 0);
}

TEST_F(DisplayTest, TheBackKeyClosesTheDownloadPageFirstThenPauses) {
    startLevel(1);
    stepFrames(1);
    engine::WebView* page = engine::WebView::create();
    // The page is put on the hub, where the Back key has to find it before it reaches the level.
    hub->addChild(page, 9);
    director()->key(engine::KeyCode::Back);
    EXPECT_EQ(page->getParent(), nullptr) << "the web view is closed";
    EXPECT_FALSE(screen->getIsPause());
    // With the page gone, the same key now pauses the level.
    director()->key(engine::KeyCode::Back);
    EXPECT_TRUE(screen->getIsPause());
    screen->setVisible(false);
    // The hub's resume passes over a level screen that is not visible, so the level cannot run on
    // behind another screen.
    hub->setGamePause(false);
    EXPECT_TRUE(screen->getIsPause()) << "a hidden level screen stays paused";
}

TEST_F(DisplayTest, ResumingTakesTheStockAChangedDialogLeft) {
    startLevel(1);
    stepFrames(1);
    director()->key(engine::KeyCode::Back);
    ASSERT_TRUE(screen->getIsPause());
    const int before = user().getCailiaoData()[9].num;
    // Adds 5 directly to the user data while the level is paused, as a dialog would.
    user().setCailiaoNum(9, 5);  // the restock page
    hub->setGamePause(false);
    stepFrames(1);
    // The simulation has its own stock figures, so resuming must bring in the new number there as
    // well as on the label.
    EXPECT_EQ(screen->sim().setup().player.stock[9], before + 5);
    EXPECT_EQ(dynamic_cast<engine::ui::TextAtlas*>(widget("AtlasLabel_220_9"))->getString(), std::to_string(before + 5));
}

}  // namespace
}  // namespace level::testing
