// Tapping on the map as a player would: a cleared level's marker and the frontier open that
// level's description in the dialog host; the avatar and the settings button open settings; the
// help image beside the chests button opens the help page.
#include "engine/core/Director.h"
#include "engine/services/JavaBridge.h"
#include "game/level/PauseLayer.h"
#include "game/shell/ButtonArmature.h"
#include "game/shell/Guide.h"
#include "tests/map/MapFixture.h"

namespace {

// Fixture for taps that go the player's whole way, as touch points through the director, so a
// screen lying over the map matters here. Levels 1 and 2 are cleared with two stars each and level
// 3 is the frontier, which gives the tests both kinds of level button.
class MapEntry : public MapFixture {
protected:
    // Order matters: runHub loads the player model, so the stars and the frontier are set after
    // it, and before showMap, whose opening walk heads for the frontier.
    void SetUp() override {
        MapFixture::SetUp();
        runHub();
        hub()->init_ziyuan(3);
        clearLevelsBelow(3, 2);
        showMap();
        stepFrames(3 * 60);  // the walk to the frontier and its chest opening
    }
    // Presses and releases at the node's centre, converted from its own space to world space.
    // Neither touch names the node, so the director has to find it by position. A null node fails
    // the test here and no touch is sent.
    static void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        engine::Director::getInstance()->touch(engine::TouchPhase::Began, at);
        engine::Director::getInstance()->touch(engine::TouchPhase::Ended, at);
    }
    // Finds the frontier by type and visibility, not by name: the first visible ButtonArmature in
    // the level panel, or null, which tap then reports as a failure.
    const engine::Node* frontierButton() {
        for (const engine::Node* child : widget("Panel_gkan01")->getChildren())
            if (dynamic_cast<const ButtonArmature*>(child) && child->isVisible()) return child;
        return nullptr;
    }
    PauseLayer* pause() const { return hub()->getPauseLayer(); }
    // Checks the index along with visibility because the same layer serves several pages: 2 for
    // the settings, 14 for a level's description.
    bool pageShown(int n) const { return pause()->getParent() == hub() && pause()->isVisible() && pause()->getIndex() == n; }
};

TEST_F(MapEntry, AClearedMarkerAndTheFrontierOpenTheirLevelsDescription) {
    const struct {
        const char* what;
        int level;
    } cases[] = {{"marker of level 2", 2}, {"frontier", 3}, {"marker of level 1", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Hides the page that the case before opened; left visible, it could satisfy pageShown
        // without this tap having done anything.
        pause()->setVisible(false);
        // Marker names count from 0, so level 2 is under Image_yigk1_1 and level 1 under
        // Image_yigk1_0.
        const engine::Node* target =
            c.level == 3 ? frontierButton() : widgetIn("Image_yigk1_" + std::to_string(c.level - 1), "Image_yigk01");
        tap(target);
        EXPECT_EQ(user().getDangQianGuan(), c.level);
        EXPECT_TRUE(pageShown(14));
    }
}

TEST_F(MapEntry, TheAvatarAndTheSettingsButtonOpenTheSettingsPage) {
    for (const char* name : {"Image_tx01", "Button_menu_2"}) {
        SCOPED_TRACE(name);
        pause()->setVisible(false);
        tap(widget(name));
        EXPECT_TRUE(pageShown(2));
    }
}

TEST_F(MapEntry, TheMailAndFriendsButtonsOpenTheirScreens) {
    // Counts matches instead of stopping at the first, so a screen added twice fails the test, as
    // does one at another z-order.
    const auto shown = [](const std::string& description) {
        int n = 0;
        for (const engine::Node* child : hub()->getChildren()) {
            n += child->getDescription() == description && child->getLocalZOrder() == GameScene::kZSocial ? 1 : 0;
        }
        return n;
    };
    tap(widget("Button_menu_6"));
    EXPECT_EQ(shown("EmailLayer"), 1);
    for (engine::Node* child : hub()->getChildren()) {
        if (child->getDescription() == "EmailLayer") child->removeFromParent();  // it covers the map
    }
    tap(widget("Button_menu_3"));
    EXPECT_EQ(shown("HaoYouLayer"), 1);
    EXPECT_NE(hub()->getChildByName("haoYouLayer"), nullptr);
}

}  // namespace

namespace {

// Has no SetUp of its own, because its test needs the frontier at 23 before the map is first
// shown.
class MapPopupGuides : public MapFixture {};

TEST_F(MapPopupGuides, OpeningLevel15Or22StartsItsPopupGuideOthersNone) {
    runHub();
    hub()->init_ziyuan(3);
    clearLevelsBelow(23, 1);
    showMap();
    stepFrames(3 * 60);
    // A popup guide's number is 1000 plus the level, and -1 means that none started.
    const struct {
        int level;
        int guide;
    } cases[] = {{14, -1}, {15, 1015}, {22, 1022}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Clears the guide first, so that one started by an earlier case cannot be read as this
        // case's result.
        Guide::current().clear();
        hub()->getGameMenu()->guankaCallBack(widgetIn("Image_yigk1_" + std::to_string(c.level - 1), "Image_yigk01"),
                                             engine::ui::TouchEventType::Ended);
        EXPECT_EQ(user().getDangQianGuan(), c.level);
        EXPECT_EQ(Guide::current().getGuidelevel(), c.guide);
    }
    // Marks guide 1015 as done and opens level 15 again through its marker, number 14.
    plantInt("normalGuide_1015", 1);
    Guide::current().clear();
    hub()->getGameMenu()->guankaCallBack(widgetIn("Image_yigk1_14", "Image_yigk01"), engine::ui::TouchEventType::Ended);
    EXPECT_EQ(Guide::current().getGuidelevel(), -1) << "a popup guide once done is not shown again";
}

TEST_F(MapEntry, TheHelpImageOpensTheHelpPageAndTheChestsButtonBesideItTheChests) {
    int helpPages = 0;
    engine::JavaBridge::getInstance()->registerStaticMethod("org/tools/GameTools", "OpenKuaiWen", "()V",
                                                            [&helpPages](const auto&) {
                                                                ++helpPages;
                                                                return engine::JavaValue{};
                                                            });
    tap(widget("Image_cdbx01"));
    EXPECT_EQ(helpPages, 1);
    EXPECT_EQ(hub()->getChildByName("baoxiang_layer"), nullptr);
    // Moves the frontier from 3 to 10, the level from which the chests button opens its screen.
    user().setGuanKaTh(10);
    tap(widget("Button_cdbx01"));
    EXPECT_EQ(helpPages, 1);
    EXPECT_NE(hub()->getChildByName("baoxiang_layer"), nullptr);
    // The handler holds a reference to the local helpPages, so it must be gone from the shared
    // bridge before the test returns.
    engine::JavaBridge::getInstance()->clear();
}

}  // namespace
