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
    EXPECT_EQ(store().getInt("YinDaoNum", 0), 1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(guide().getGuidelevel(), -1);
}

TEST_F(EntryWalkthrough, ShortIngredientsStillLeadIntoTheLevel) {
    // Level 3's guide: the upgrade walkthrough, then the walk into level 3 with little stock.
    user().setUserID(42);
    user().setJinBi(100000);
    user().setZuanShi(10000);
    for (int id = 3; id < UserData::kCailiaoCount; ++id) user().setCailiaoNum(id, 2 - user().getCailiaoData()[id].num);
    user().setGuanKaTh(3);
    hub->toGameMenu();
    run(0.1f);
    ASSERT_EQ(guide().getGuidelevel(), 10003);
    for (int step = 1; step < 13 && guide().getGuidelevel() == 10003; ++step) {
        tapTarget();
        run(step == 3 || step == 10 ? 1.2f : step == 6 ? 3.f : 0.1f);
    }
    PauseLayer* host = hub->getPauseLayer();
    EXPECT_FALSE(host->isVisible() && host->getIndex() == 4) << "not the ingredient reminder";
    EXPECT_TRUE(screen->isVisible()) << "level 3 entered";
    EXPECT_EQ(user().getDangQianGuan(), 3);
    EXPECT_EQ(hub->getGameMenu()->getParent(), nullptr) << "the map left";
    EXPECT_EQ(store().getInt("YinDaoNum", 0), 7);
    EXPECT_TRUE(runUntil([] { return guide().getGuidelevel() == 3; }, 20)) << "level 3's own guide follows";
}

TEST_F(EntryWalkthrough, AWalkThatEndsAfterTheMarkerLeavesTheFrontierToTap) {
    user().setGuanKaTh(3);
    hub->toGameMenu();
    run(2);
    GameMenu* map = hub->getGameMenu();
    guide().toGuide(10099, 1);
    const guide::Script steps = guide::levelEntryWalkthrough(3, 7);
    guide::runStep(guide(), steps[0]);
    ASSERT_FALSE(engine::findNodeByName(map, "frontier")->isVisible()) << "the raised marker stands for it";
    guide::runStep(guide(), steps[1]);
    ASSERT_EQ(hub->getPauseLayer()->getIndex(), 14);
    // The walk ends with the entry page open over the map; the player closes the page.
    guide().clear();
    run(0.5f);
    tap(engine::ui::seekWidgetByName(hub->getPauseLayer()->page(14), "Button_14_guanbi"));
    ASSERT_FALSE(hub->getPauseLayer()->isVisible());
    engine::Node* frontier = engine::findNodeByName(map, "frontier");
    ASSERT_TRUE(frontier->isVisible()) << "the map's frontier stands again";
    tap(frontier);
    EXPECT_TRUE(hub->getPauseLayer()->isVisible()) << "the frontier opens its level";
    EXPECT_EQ(hub->getPauseLayer()->getIndex(), 14);
}

}  // namespace
}  // namespace tutorial::testing
