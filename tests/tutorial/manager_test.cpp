// The tutorial manager's keys and ids: which guides start, once or again, what an id without a
// script leaves, how clear and a new start end what runs, and the guarded advance.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "game/shell/Guide.h"
#include "tests/tutorial/tutorial_fixture.h"

namespace tutorial::testing {
namespace {

class GuideManager : public TutorialFixture {};

TEST_F(GuideManager, AWonLevelMarksItsGuideDoneALostOneDoesNot) {
    user().setDangQianGuan(1);
    hub->toShibai(0, 10, 1, 0, 1, 0);
    EXPECT_EQ(store().getInt("normalGuide_1", 0), 0) << "a loss";
    // The loss left the key at 0, so beginGuide finds nothing to stop it; after the win the same
    // call is refused because of the stored 1.
    guide().beginGuide(1);
    EXPECT_EQ(guide().getGuidelevel(), 1) << "the guide runs again after a loss";
    guide().clear();
    hub->toChengGong(0, 3, 100, 5, 0, 1, 0);
    EXPECT_EQ(store().getInt("normalGuide_1", 0), 1) << "a win";
    guide().beginGuide(1);
    EXPECT_EQ(guide().getGuidelevel(), -1) << "a done guide does not start";
    EXPECT_FALSE(guide().isActive());
}

TEST_F(GuideManager, TheMapGuideOfAnUnscriptedFrontierIsMarkedAndLeavesTheManagerIdle) {
    user().setGuanKaTh(8);
    hub->toGameMenu();
    EXPECT_EQ(store().getInt("mapGuide_8", 0), 1);
    // The id is 10000 plus the frontier level. Id and step stay behind although nothing runs, so a
    // kept id alone does not mean that a guide is at work.
    EXPECT_EQ(guide().getGuidelevel(), 10008);
    EXPECT_EQ(guide().getStep(), 1);
    EXPECT_FALSE(guide().isActive());
    EXPECT_FALSE(user().getGameYinDao());
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(GuideManager, AMapGuideStartsOnlyTheFirstTimeItsLevelIsShown) {
    user().setGuanKaTh(2);
    hub->toGameMenu();
    EXPECT_EQ(guide().getGuidelevel(), 10002);
    EXPECT_TRUE(guide().isActive());
    // The second showing ends 10002, still at work from the first, and the stored key keeps it
    // from starting again.
    hub->toGameMenu();
    EXPECT_EQ(guide().getGuidelevel(), -1) << "shown twice, started once";
}

TEST_F(GuideManager, AnIdWithoutAScriptSetsTheFlagBackAndKeepsTheId) {
    guide().toGuide(1001, 1);
    EXPECT_FALSE(user().getGameYinDao());
    EXPECT_FALSE(guide().isActive());
    EXPECT_EQ(guide().getGuidelevel(), 1001);
    guide().nextGuide();
    EXPECT_EQ(guide().getStep(), 1) << "nothing runs, so nothing advances";
}

TEST_F(GuideManager, StartingOverARunningGuideClearsItAndClearCancelsTheTimer) {
    ASSERT_TRUE(startUntilGuide(7));
    ASSERT_EQ(guide().getStep(), 1);
    tapTarget();
    tapTarget();
    ASSERT_EQ(guide().getStep(), 3) << "the item step waits for its 2 s timer";
    guide().clear();
    // Three seconds outlast the item step's 2 s timer, so a timer that survived clear() would show
    // here.
    run(3);
    EXPECT_EQ(guide().getGuidelevel(), -1) << "the cleared timer never advances";
    EXPECT_EQ(overlay(), nullptr);

    ASSERT_TRUE(startUntilGuide(7));
    // Held so that the old overlay can still be asked for its parent after the new guide has
    // replaced it.
    const engine::RefPtr<GuideLayer> first(overlay());
    ASSERT_NE(first, nullptr);
    guide().setShiCaiID(5);
    guide().beginGuide(1006);
    EXPECT_EQ(guide().getGuidelevel(), 1006);
    EXPECT_EQ(guide().getStep(), 1);
    EXPECT_EQ(first->getParent(), nullptr) << "the running guide's overlay went with it";
    EXPECT_NE(overlay(), first.get());
}

TEST_F(GuideManager, TheGuardedAdvanceMovesOnlyItsOwnGuideAtItsOwnEventStep) {
    ASSERT_TRUE(startUntilGuide(1));
    ASSERT_EQ(guide().getStep(), 1);
    // Three conditions are tried in turn: the id must match, then the step, and the step must be
    // one that waits for an event. Step 1 waits for a tap, so even the matching call (1, 1)
    // changes nothing.
    Guide::current().nextGuideIf(3);
    Guide::current().nextGuideIf(10010);
    EXPECT_EQ(guide().getStep(), 1) << "another guide's event";
    Guide::current().nextGuideIf(1, 5);
    EXPECT_EQ(guide().getStep(), 1) << "its own event, at another step";
    Guide::current().nextGuideIf(1, 1);
    EXPECT_EQ(guide().getStep(), 1) << "its own step, but one that waits for a tap";
    tapTarget();
    EXPECT_EQ(guide().getStep(), 2) << "the tap moves it on";
}

TEST_F(GuideManager, ADrinkDuringGuideOneMovesNothing) {
    ASSERT_TRUE(startUntilGuide(1));
    // The callback is called directly, past the overlay that would stop a touch, so the button's
    // action is tried while the guide runs.
    screen->buttonCallBack(widget("Button_anniu_7"), engine::ui::TouchEventType::Ended);
    run(1);
    EXPECT_EQ(guide().getGuidelevel(), 1);
    EXPECT_EQ(guide().getStep(), 1);
}

TEST_F(GuideManager, AStepWhoseWidgetIsMissingEndsTheGuideAndReleasesThePause) {
    ASSERT_TRUE(startUntilGuide(1));
    ASSERT_TRUE(screen->getIsPause());
    // No ingredient button bears 99, so step 1 of 1003 finds no widget to point at. Guide 1 still
    // holds the pause, and the failed start must let go of it.
    guide().setShiCaiID(99);
    int misses = 0;
    // The miss is expected here, so it is only counted; a handler that turns a miss into a test
    // failure goes in again further down.
    engine::ui::setStrictHandler([&misses](const std::string&) { ++misses; });
    std::vector<std::string> lines;
    engine::Log::setSink([&lines](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    guide().toGuide(1003, 1);
    const auto said = [&lines](const char* part) {
        return std::any_of(lines.begin(), lines.end(), [part](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(said("guide 1003 step 1: a widget it points at is missing; the guide ends"));
    EXPECT_FALSE(said("finished")) << "a guide that ends early has not finished";
    engine::ui::setStrictHandler([](const std::string& report) { ADD_FAILURE() << "strict: " << report; });
    EXPECT_GE(misses, 1) << "the missing button was looked up";
    EXPECT_EQ(guide().getGuidelevel(), -1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(screen->getIsPause());
    EXPECT_FALSE(user().getGameYinDao());
}

}  // namespace
}  // namespace tutorial::testing
