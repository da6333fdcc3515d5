// The level scripts through the real level screen and dialog host, followed as a player would:
// guide 1 from the first customer to its trailing state, the shortage guide 1003 on ingredient
// 12, both shortage guides starting as the stock falls in play, and the two answers of the
// teach-me offer 1002.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/level/PauseLayer.h"
#include "tests/tutorial/tutorial_fixture.h"

namespace tutorial::testing {
namespace {

class LevelGuides : public TutorialFixture {
protected:
    // Follows guide 1 from its current step to its end.
    void followGuideOne() {
        // Guide 1 has two kinds of step. Where the overlay takes a tap as the way on, the loop
        // taps the target; at step 5 the guide waits for the pot, so game time runs instead. The
        // loop ends once the guide's id is no longer 1.
        while (guide().getGuidelevel() == 1) {
            if (overlay() && overlay()->isTouchNext()) {
                tapTarget();
            } else {
                ASSERT_TRUE(runUntil([] { return guide().getStep() != 5 || guide().getGuidelevel() != 1; }, 20));
            }
        }
    }
    int stockOf(int i) const { return user().getCailiaoData()[i].num; }
};

TEST_F(LevelGuides, GuideOneTeachesTheFirstPotAndLeavesTheLevelRunning) {
    std::vector<std::string> finished;
    engine::Log::setSink([&finished](engine::LogLevel, std::string_view line) {
        if (line.find("finished") != std::string_view::npos) finished.emplace_back(line);
    });
    ASSERT_TRUE(startUntilGuide(1)) << "the first customer brings guide 1";
    EXPECT_EQ(guide().getStep(), 1);
    EXPECT_TRUE(screen->getIsPause());
    EXPECT_TRUE(user().getGameYinDao());
    EXPECT_TRUE(dialogShows(4));
    EXPECT_EQ(dialog()->getPosition(), engine::Vec2(150, 0));
    tapTarget();

    EXPECT_EQ(recipe(101), (std::vector<int>{2, 8})) << "the pot the guide teaches is the first customer's dish";
    ASSERT_EQ(guide().getStep(), 2);
    // The button's own corner (0, 0) is carried into world space because the touch rectangle is
    // held there; a position read in the parent's space would differ wherever a parent is shifted.
    EXPECT_EQ(overlay()->getTouchRect().origin, widget("Button_shicai_2")->convertToWorldSpace(engine::Vec2(0, 0)));
    EXPECT_TRUE(guide().getFinger()->isVisible());
    run(0.6f);
    // Ingredient 8 belongs to the dish, but its turn is step 3. During step 2 a tap outside
    // ingredient 2's rectangle must neither advance the guide nor put anything on the board.
    tap("Button_shicai_8");
    EXPECT_EQ(guide().getStep(), 2) << "a tap on another ingredient is ignored";
    EXPECT_TRUE(st().board.empty()) << "and reaches nothing under the shade";

    tapTarget();
    ASSERT_EQ(guide().getStep(), 3);
    EXPECT_EQ(overlay()->getTouchRect().origin, widget("Button_shicai_8")->convertToWorldSpace(engine::Vec2(0, 0)));
    tapTarget();
    ASSERT_EQ(guide().getStep(), 4) << "the cook step";
    EXPECT_EQ(st().board.size(), 2u) << "each ingredient went on as its tap was answered";
    EXPECT_NE(overlay()->getChildByTag(GuideManage::kTagCook), nullptr);
    EXPECT_NE(overlay()->getChildByTag(GuideManage::kTagBoard), nullptr);
    tapTarget();

    ASSERT_EQ(guide().getStep(), 5) << "waiting for the pot";
    // The pot needs game time to cook, so the pause seen at step 1 has to be lifted here; step 6
    // takes it again.
    EXPECT_FALSE(screen->getIsPause());
    EXPECT_TRUE(st().cooking);
    EXPECT_EQ(overlay()->getChildByTag(GuideManage::kTagCook), nullptr);
    EXPECT_FALSE(guide().getFinger()->isVisible());
    ASSERT_TRUE(runUntil([] { return guide().getStep() == 6; }, 20)) << "the cooked pot advances";
    EXPECT_TRUE(screen->getIsPause());

    // The reference keeps the overlay alive after the guide drops it, so its parent can still be
    // read below to prove that it was removed.
    const engine::RefPtr<GuideLayer> last(overlay());
    EXPECT_TRUE(finished.empty()) << "not before its last step";
    tapTarget();  // the overlay goes from inside its own touch handler
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_NE(finished[0].find("guide 1 finished"), std::string::npos) << finished[0];
    EXPECT_EQ(last->getParent(), nullptr);
    EXPECT_EQ(overlay(), nullptr);
    // The id is back at -1 while isActive() still answers true, so the two are not
    // interchangeable: the flag stays up until the second customer comes.
    EXPECT_EQ(guide().getGuidelevel(), -1);
    EXPECT_TRUE(guide().isActive()) << "guide 1's trailing state";
    EXPECT_FALSE(user().getGameYinDao());
    EXPECT_FALSE(screen->getIsPause());
    EXPECT_EQ(dialog()->getParent(), nullptr);

    ASSERT_TRUE(runUntil([this] { return st().customerCount >= 2; }, 5)) << "the next customer comes at once";
    EXPECT_EQ(widget("Image_23_1_3")->getTag(), 102) << "the scripted second customer";
    EXPECT_FALSE(guide().isActive()) << "who ends the trailing state";
}

TEST_F(LevelGuides, TheLastUnitGuideRestocksIngredientTwelveForFree) {
    // Level 4's own guide is marked done so that it does not start and hold the manager when 1003
    // is begun by hand.
    plantInt("normalGuide_4", 1);
    user().setGuanKaTh(4);
    startLevel(4);
    run(1);
    const int diamonds = user().getZuanShi();
    const int stock = stockOf(12);
    // The id has to be set before the guide begins, since step 1 takes its target from it: 12
    // gives Button_shicai_12.
    guide().setShiCaiID(12);
    guide().beginGuide(1003);
    ASSERT_EQ(guide().getGuidelevel(), 1003);
    EXPECT_TRUE(dialogShows(4));
    EXPECT_EQ(dialog()->getPosition(), engine::Vec2(-80, 0));
    EXPECT_EQ(overlay()->getTouchRect().origin, widget("Button_shicai_12")->convertToWorldSpace(engine::Vec2(0, 0)));
    tapTarget();

    PauseLayer* host = hub->getPauseLayer();
    ASSERT_EQ(guide().getStep(), 2);
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(host->getIndex(), 19);
    // For the guide, page 19 shows one button in place of two others. The last lines of the test
    // check the swap back, because the host keeps the page after the guide.
    EXPECT_TRUE(engine::ui::seekWidgetByName(host, "Button_19_fianfei")->isVisible());
    EXPECT_FALSE(engine::ui::seekWidgetByName(host, "Button_19_quding")->isVisible());
    EXPECT_FALSE(engine::ui::seekWidgetByName(host, "Button_19_guanbi")->isVisible());
    EXPECT_EQ(dialog()->getParent(), nullptr);
    EXPECT_EQ(dialog()->getPosition(), engine::Vec2(0, 0)) << "moved back";
    // The target is where the restock image stands once the page has slid in.
    run(1.5f);
    engine::ui::Widget* gift = engine::ui::seekWidgetByName(host, "Image_19_buchong");
    const engine::Vec2 at = gift->getParent()->convertToWorldSpace(gift->getPosition());
    const engine::Rect& target = overlay()->getTouchRect();
    EXPECT_FLOAT_EQ(target.getMidX(), at.x);
    EXPECT_FLOAT_EQ(target.getMidY(), at.y);
    touchAt(at);

    EXPECT_EQ(guide().getGuidelevel(), -1);
    // The guide gives rather than charges: diamonds rise by 3 and the stock by 10, so 1 unit would
    // become 11, and the label on the level screen must show the new number too.
    EXPECT_EQ(user().getZuanShi(), diamonds + 3);
    EXPECT_EQ(stockOf(12), stock + 10);
    EXPECT_EQ(dynamic_cast<engine::ui::TextAtlas*>(widget("AtlasLabel_220_12"))->getString(), std::to_string(stock + 10));
    EXPECT_NE(widget("Image_shicaizd_012")->getParent()->getChildByTag(GuideManage::kTagRaised), nullptr)
        << "the sparkle at the ingredient";
    EXPECT_EQ(host->getParent(), nullptr);
    EXPECT_FALSE(screen->getIsPause());
    EXPECT_TRUE(engine::ui::seekWidgetByName(host, "Button_19_quding")->isVisible());
    EXPECT_FALSE(engine::ui::seekWidgetByName(host, "Button_19_fianfei")->isVisible());
}

// A level played by touches with an ingredient running low: its stock falls with each pot, and
// the shortage guides run on their own at two units left and at the last unit, to their ends.
TEST_F(LevelGuides, StockFallingLowInPlayRunsBothShortageGuidesToTheirEnds) {
    std::vector<std::string> lines;
    engine::Log::setSink([&lines](engine::LogLevel, std::string_view line) {
        // The filter lets through any guide id that begins with 100, 10010 as well as 1003; the
        // whole-line comparison in logged() tells them apart.
        if (line.find("guide 100") != std::string_view::npos) lines.emplace_back(line);
    });
    const auto logged = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    plantInt("normalGuide_4", 1);
    user().setGuanKaTh(4);
    // setCailiaoNum adds its argument: with 20 in stock it gets -17 and leaves 3. One pot then
    // leaves 2 and the next leaves 1, a stage for each guide.
    user().setCailiaoNum(8, 3 - stockOf(8));  // three pots of level 4's dishes with mushrooms
    startLevel(4);
    support::LevelPlayer(*screen).playToEnd(120);
    engine::Log::setSink(nullptr);
    for (const int id : {1006, 1003}) {
        EXPECT_TRUE(logged("guide " + std::to_string(id) + " step 1")) << id << " began";
        EXPECT_TRUE(logged("guide " + std::to_string(id) + " finished")) << id << " ran to its end";
    }
    EXPECT_EQ(store().getInt("shicaibuzu_two", 0), 1);
    EXPECT_EQ(store().getInt("shicaibuzu_first", 0), 1);
    // Three units, ten restocked and three pots cooked leave 10; fewer pots leave more, so the
    // check is a lower bound.
    EXPECT_GE(stockOf(8), 10) << "the last unit's guide restocked the mushrooms";
}

TEST_F(LevelGuides, TheTeachMeOfferDeclinedLeavesTheLevelRunning) {
    plantInt("normalGuide_1", 1);
    startLevel(1);
    run(1);
    guide().beginGuide(1002);
    ASSERT_TRUE(dialogShows(5));
    EXPECT_TRUE(screen->getIsPause());
    run(0.5f);
    tap(engine::ui::seekWidgetByName(dialog(), "Button_5_buyong"));
    EXPECT_EQ(guide().getGuidelevel(), -1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(screen->getIsPause());
    EXPECT_EQ(dialog()->getParent(), nullptr);
    EXPECT_EQ(store().getInt("YinDaoNum", 0), 0);
}

TEST_F(LevelGuides, TheTeachMeOfferTakenRestartsTheLevelWhereGuideOneRunsAgain) {
    ASSERT_TRUE(startUntilGuide(1));
    followGuideOne();
    run(5);
    guide().beginGuide(1002);
    ASSERT_TRUE(dialogShows(5));
    run(0.5f);
    tap(engine::ui::seekWidgetByName(dialog(), "Button_5_jiaoxue"));
    EXPECT_EQ(store().getInt("YinDaoNum", 0), 1);
    // The end of guide 1 brings the second customer within 5 s, so a count of 1 or less after that
    // wait shows a fresh start.
    EXPECT_LE(st().customerCount, 1) << "the level started again";
    // Guide 1 can run a second time because following it to its end does not mark it done; its key
    // is written when the level is won.
    ASSERT_TRUE(runUntil([] { return guide().getGuidelevel() == 1; }, 20));
    EXPECT_EQ(guide().getStep(), 1);
}

}  // namespace
}  // namespace tutorial::testing
