// The level-entry walkthrough that the map guides end with, step by step on the real map and
// dialog host: the raised marker and its target, the entry page, its start button, the level.
#include "engine/core/NodeFinder.h"
#include "game/map/GameMenu.h"
#include "game/tutorial/EntryWalkthrough.h"
#include "game/tutorial/GuideRunner.h"
#include "tests/tutorial/tutorial_fixture.h"

namespace tutorial::testing {
namespace {

class EntryWalkthrough : public TutorialFixture {};

TEST_F(EntryWalkthrough, TheMarkerThePageAndTheStartButtonLeadIntoTheLevel) {
    hub->toGameMenu();
    run(2);
    GameMenu* map = hub->getGameMenu();
    ASSERT_NE(map, nullptr);
    user().setTiLi(-10);  // below the cap, where the grant adds
    const int stamina = user().getTiLi();
    ASSERT_LT(stamina, UserData::kTiliMax);
    // An id without a script holds the manager still: the steps run one by one here.
    guide().toGuide(10099, 1);
    const guide::Script steps = guide::levelEntryWalkthrough(1, 1, 13);
    ASSERT_EQ(steps.size(), 4u);

    engine::ui::Widget* marker = engine::ui::seekWidgetByName(map, "Image_yigk1_0");
    // The map scrolled a little: the marker's parent stands away from the origin.
    marker->getParent()->setPosition(marker->getParent()->getPosition() + engine::Vec2(-40, 12));
    guide::runStep(guide(), steps[0]);
    ASSERT_NE(overlay(), nullptr);
    auto* copy = dynamic_cast<engine::ui::Widget*>(overlay()->getChildByTag(GuideManage::kTagRaised));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getLocalZOrder(), 13);
    EXPECT_EQ(copy->getPosition(), guide::worldPosition(marker)) << "over the marker itself, in world space";
    EXPECT_NE(guide::worldPosition(marker), marker->getPosition());
    EXPECT_FALSE(copy->isTouchEnabled());
    EXPECT_FALSE(engine::findNodeByName(map, "frontier")->isVisible());
    EXPECT_TRUE(overlay()->isTouchNext());
    EXPECT_FLOAT_EQ(overlay()->getTouchRect().getMidX(), copy->getPositionX());
    EXPECT_EQ(guide().getFinger()->getPosition(), copy->getPosition());

    guide::runStep(guide(), steps[1]);
    EXPECT_EQ(overlay()->getChildByTag(GuideManage::kTagRaised), nullptr);
    EXPECT_EQ(user().getDangQianGuan(), 1);
    PauseLayer* host = hub->getPauseLayer();
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(host->getIndex(), 14);
    run(0.5f);

    guide::runStep(guide(), steps[2]);
    engine::ui::Widget* start = support::LevelPlayer::onPage("Button_14_quding");
    EXPECT_EQ(overlay()->getTouchRect().origin, start->convertToWorldSpace(engine::Vec2(0, 0)))
        << "the start button shown, not its hidden twin";

    guide::runStep(guide(), steps[3]);
    EXPECT_TRUE(screen->isVisible()) << "the level entered";
    EXPECT_EQ(user().getTiLi(), stamina) << "5 stamina granted, 5 spent";
    EXPECT_EQ(user().getIntForKey("YinDaoNum", 0), 1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(guide().getGuidelevel(), -1);
}

}  // namespace
}  // namespace tutorial::testing
