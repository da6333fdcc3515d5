// The frontier: cleared markers tagged with the level's id, the avatar's walk to a newly
// unlocked level with the map's touches blocked until the frontier chest has opened (also when a
// tutorial starts meanwhile), and no walk while the frontier stays.
#include "engine/ui/widgets/Text.h"
#include "game/level/PauseLayer.h"
#include "game/shell/ButtonArmature.h"
#include "game/shell/GameTools.h"
#include "tests/map/MapFixture.h"

namespace {

// Fixture for the walk to a new frontier. The tests step frames and watch four things change in
// turn: the touch blocker, the avatar's position, the chest button's visibility and its movement.
// Their frame counts follow from a 0.2 s wait, a 0.8 s walk and a 0.8 s opening.
class MapFrontier : public MapFixture {
protected:
    // The map is blocked exactly while it has a child with the blocker's tag.
    bool blocked() const { return map()->getChildByTag(GameTools::kTagTouchAll) != nullptr; }
    // Returns the button even when it is hidden, since the tests also check that it stays hidden
    // during the walk.
    ButtonArmature* frontierButton() const {
        for (const engine::Node* child : widget("Panel_gkan01")->getChildren()) {
            if (auto* button = dynamic_cast<ButtonArmature*>(const_cast<engine::Node*>(child))) return button;
        }
        return nullptr;
    }
    engine::ui::Widget* avatar() const {
        // The player's avatar: the first clone of the avatar template, above the buttons.
        for (const engine::Node* child : widget("Panel_gkan01")->getChildren()) {
            // Friends' avatars are told apart by their tags, which lie above the friend base,
            // while the player's avatar carries its level number.
            if (child->getName() == "Panel_tzjtx01" && child->getLocalZOrder() == GameMenu::kZAvatar &&
                child->getTag() < GameMenu::kFriendTagBase) {
                return dynamic_cast<engine::ui::Widget*>(const_cast<engine::Node*>(child));
            }
        }
        return nullptr;
    }
    engine::Vec2 spotOf(int n) const {
        return widget("gk_" + std::to_string(n))->getPosition() + widgetIn("Panel_gklx02", "Panel_txcd01")->getPosition();
    }
    // Shows the map at frontier `from`, then after a won level at `to`.
    void unlock(int from, int to) {
        runHub();
        hub()->init_ziyuan(3);  // the dialog host, for the level entry page
        user().setGuanKaTh(from);
        showMap();
        hub()->removeGameMenu();
        user().setGuanKaTh(to);
        showMap();
    }
};

// Uses ids that differ from positions: id 30 is third, so its marker is Image_yigk1_2 and its
// button gk_3, while tags and labels must say 30. Level 10 was cleared with the value 2, so its
// second star shows and its third does not.
TEST_F(MapFrontier, MarkersAndTheFrontierButtonCarryTheLevelsId) {
    useLevelIds({10, 20, 30, 40});
    runHub();
    user().setGuanKa(10, 2);
    user().setGuanKaTh(30);
    showMap();
    for (const auto& [position, id] : {std::pair{0, 10}, {1, 20}, {2, 30}}) {
        const std::string marker = "Image_yigk1_" + std::to_string(position);
        ASSERT_NE(widget(marker), nullptr) << marker;
        EXPECT_TRUE(widget(marker)->isVisible());
        EXPECT_EQ(widgetIn(marker, "Image_yigk01")->getTag(), id) << marker;
        EXPECT_EQ(dynamic_cast<engine::ui::Text*>(widgetIn(marker, "Label_gs01"))->getString(), std::to_string(id));
        EXPECT_FALSE(widget("gk_" + std::to_string(position + 1))->isVisible()) << "a cleared level shows its marker";
    }
    EXPECT_TRUE(widgetIn("Image_yigk1_0", "Image_xing2")->isVisible());
    EXPECT_FALSE(widgetIn("Image_yigk1_0", "Image_xing3")->isVisible());
    EXPECT_EQ(widget("Image_yigk1_3"), nullptr) << "level 40 is locked";
    EXPECT_TRUE(widget("gk_4")->isVisible());
    ASSERT_NE(frontierButton(), nullptr);
    EXPECT_EQ(frontierButton()->getTag(), 30);
    EXPECT_EQ(frontierButton()->getPosition(), widget("gk_3")->getPosition());
    EXPECT_FALSE(widgetIn("Image_yigk1_2", "Image_yigk01")->isVisible()) << "the chest stands in for the frontier's marker";
}

// The first showing has no earlier frontier to walk from, so the avatar is in place at once and
// the chest is already in its final movement.
TEST_F(MapFrontier, SameFrontierPlacesTheAvatarWithoutAWalk) {
    runHub();
    user().setGuanKaTh(4);
    showMap();
    EXPECT_FALSE(blocked());
    EXPECT_EQ(avatar()->getPosition(), spotOf(4));
    EXPECT_TRUE(frontierButton()->isVisible());
    EXPECT_EQ(frontierButton()->getArmature()->getAnimation()->getCurrentMovementID(), "aqg01");
}

TEST_F(MapFrontier, WalkBlocksTouchesUntilTheChestHasOpened) {
    unlock(3, 4);
    EXPECT_TRUE(blocked());
    EXPECT_FALSE(frontierButton()->isVisible());
    EXPECT_EQ(avatar()->getPosition(), spotOf(3)) << "still at the old level";
    // The tag names the new level from the start, although the avatar has not moved yet.
    EXPECT_EQ(avatar()->getTag(), 4);
    stepFrames(61);  // 0.2 s wait, 0.8 s walk
    EXPECT_EQ(avatar()->getPosition(), spotOf(4));
    EXPECT_TRUE(frontierButton()->isVisible());
    EXPECT_EQ(frontierButton()->getArmature()->getAnimation()->getCurrentMovementID(), "aqgk01");
    // Arriving does not free the map; the blocker stays until the chest's opening movement ends.
    EXPECT_TRUE(blocked());
    // 0.8 s are 48 frames, so 50 carry the chest just past its opening.
    stepFrames(50);  // the 0.8 s opening
    EXPECT_EQ(frontierButton()->getArmature()->getAnimation()->getCurrentMovementID(), "aqg01");
    EXPECT_FALSE(blocked());
    EXPECT_EQ(user().getDangQianGuan(), 4);
    PauseLayer* entry = hub()->getPauseLayer();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->getParent() == hub() && entry->isVisible() && entry->getIndex() == 14)
        << "the new level's entry page opens by itself";
    entry->setVisible(false);
    showMapAgain();
    EXPECT_FALSE(blocked()) << "no second walk";
}

// The tutorial starts after 30 frames, 0.5 s into the walk. After 120 frames in total, 2 s, the
// 1.8 s sequence is over: the blocker must be gone, but neither the current level nor the page may
// have changed.
TEST_F(MapFrontier, TutorialStartingDuringTheWalkDoesNotLeaveTouchesBlocked) {
    unlock(3, 4);
    const int current = user().getDangQianGuan();
    stepFrames(30);
    user().setGameYinDao(true);
    stepFrames(90);
    EXPECT_FALSE(blocked());
    EXPECT_EQ(user().getDangQianGuan(), current) << "the tutorial drives the map now";
    ASSERT_NE(hub()->getPauseLayer(), nullptr);
    EXPECT_FALSE(hub()->getPauseLayer()->getParent() == hub() && hub()->getPauseLayer()->isVisible());
}

TEST_F(MapFrontier, WalkDuringATutorialBlocksNothing) {
    runHub();
    user().setGuanKaTh(3);
    showMap();
    hub()->removeGameMenu();
    user().setGameYinDao(true);
    user().setGuanKaTh(4);
    // A tutorial shows the map itself: the hub's showing would end every guide first.
    GameMenu* map = hub()->getGameMenu();
    map->setVisible(true);
    hub()->addChild(map, GameScene::kZMap);
    stepFrames(1);
    EXPECT_FALSE(blocked());
    // The tutorial ends one frame into the walk. The walk must still finish, and it must not add a
    // blocker late.
    user().setGameYinDao(false);
    stepFrames(120);
    EXPECT_FALSE(blocked());
    EXPECT_EQ(avatar()->getPosition(), spotOf(4));
}

// Returning to the title stops the actions that would have removed the blocker, so waiting 120
// frames does not help. The next showing has to clear it and put the avatar at level 4.
TEST_F(MapFrontier, WalkCutShortByAReturnToTheTitleFreesTheMapOnItsNextShowing) {
    unlock(3, 4);
    hub()->toBegin();
    stepFrames(120);
    ASSERT_TRUE(blocked()) << "the walk's actions went with the hub's children";
    showMap();
    EXPECT_FALSE(blocked());
    EXPECT_EQ(avatar()->getPosition(), spotOf(4));
}

}  // namespace
