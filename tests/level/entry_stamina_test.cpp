// Level entry: the two roads into a level and the stamina each takes, the chapter list's cells
// and the level description's variants.
#include <gmock/gmock.h>

#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/Text.h"
#include "tests/level/pause_fixture.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Both helpers that open a page let time pass and then empty the host's call log, so a later
// takeCalls() holds just what the test's own taps caused. A test that needs the calls made by the
// opening itself has to go through hub directly.
class EntryTest : public PauseFixture {
protected:
    // The shown variant of page 14.
    engine::ui::Widget* shown() const {
        // The second panel is returned without asking whether it is visible, so a test about the
        // variant itself must also check the panels or the returned name.
        engine::ui::Widget* withDish = w(14, "Panel_kstj01");
        return withDish->isVisible() ? withDish : w(14, "Panel_kstj02");
    }
    engine::ui::Widget* cell(int k) const { return w(18, "Panel_18_" + std::to_string(k)); }
    // Opens level n's description from the map and lets it pop in.
    void fromMap(int n) {
        // The level is set as current as well as passed to the page, because the start button goes
        // on to start it: level 4 here ends in "start guan_4".
        user()->setDangQianGuan(n);
        hub->toGameShuoMing(n);
        run(0.4f);
        takeCalls();
    }
    // Opens chapter c's list.
    void chapter(int c) {
        hub->toGuanKaLayer(c);
        run(0.1f);
        takeCalls();
    }
};

// One row: the stamina before the tap, whether the level starts, and the stamina afterwards.
struct StartCase {
    int stamina;
    bool starts;
    int left;
};

class EntryStartFromMap : public EntryTest, public ::testing::WithParamInterface<StartCase> {};

// From the map the charge falls on the start button, five at a time: 9 leaves 4 and 30 leaves 25.
// With 4 nothing is taken, the top-up opens and the description stays up behind it.
TEST_P(EntryStartFromMap, StartTakesFiveOrOpensTheTopUp) {
    const StartCase& c = GetParam();
    setTili(c.stamina);
    fromMap(4);
    tap(engine::ui::seekWidgetByName(shown(), "Button_14_quding"));
    EXPECT_EQ(user()->getTiLi(), c.left);
    if (c.starts) {
        // ElementsAre fixes the order and allows no extra call: the level is prepared and shown
        // before it starts, and the map goes last.
        EXPECT_THAT(takeCalls(), ElementsAre("prepare 4", "level shown", "start guan_4", "pause 0", "map removed"));
        EXPECT_FALSE(pause->isVisible());
    } else {
        EXPECT_THAT(takeCalls(), ElementsAre("tili"));
        EXPECT_TRUE(pause->isVisible());
    }
}

// The values 4 and 5 stand on either side of the price: 4 is refused untouched, while 5 is enough
// and drops to 0.
INSTANTIATE_TEST_SUITE_P(Stamina, EntryStartFromMap,
                         ::testing::Values(StartCase{4, false, 4}, StartCase{5, true, 0}, StartCase{9, true, 4},
                                           StartCase{30, true, 25}));

// The list road costs two charges: 10 falls to 5 on the icon and to 0 on the start button.
TEST_F(EntryTest, ChapterListIconChargesAtOnceAndTheStartChargesAgain) {
    setTili(10);
    user()->setGuanKa(1, 2);
    chapter(0);
    tap(engine::ui::seekWidgetByName(cell(1), "Image_18_tubiao_1"));
    // Read before any time runs, so the charge belongs to the tap itself and not to the end of the
    // icon's pulse.
    EXPECT_EQ(user()->getTiLi(), 5);
    // The page changes when the pulse is over. Checking the index without this wait would still
    // find the list, page 18.
    run(0.3f);
    // The first cell of chapter 0 is level 1: its record gives the level.
    EXPECT_EQ(user()->getDangQianGuan(), 1);
    EXPECT_EQ(pause->getGuanKaID(), 1);
    EXPECT_EQ(pause->getIndex(), 14);
    // The icon already reports a start, and the map is merely hidden at this point. It is removed
    // by the second start, from the description.
    EXPECT_THAT(takeCalls(), ElementsAre("start guan_1", "map hidden", "level shown", "prepare 1"));
    // The description needs its pop-in time before its button is tapped, the same 0.4 s that
    // fromMap waits.
    run(0.4f);
    tap(engine::ui::seekWidgetByName(shown(), "Button_14_quding"));
    EXPECT_EQ(user()->getTiLi(), 0);
    EXPECT_THAT(takeCalls(), ElementsAre("prepare 1", "level shown", "start guan_1", "pause 0", "map removed"));
}

// Three taps cost one charge, 20 to 15, and the level stays 1 although the third tap hit the cell
// of level 2. The pulse therefore blocks the whole list, not just the icon that was tapped.
TEST_F(EntryTest, ASecondTapDuringThePulseIsIgnored) {
    setTili(20);
    user()->setGuanKa(1, 3);
    user()->setGuanKa(2, 1);
    chapter(0);
    tap(engine::ui::seekWidgetByName(cell(1), "Image_18_tubiao_1"));
    tap(engine::ui::seekWidgetByName(cell(1), "Image_18_tubiao_1"));
    tap(engine::ui::seekWidgetByName(cell(2), "Image_18_tubiao_1"));
    run(0.3f);
    EXPECT_EQ(user()->getTiLi(), 15);
    EXPECT_EQ(user()->getDangQianGuan(), 1);
    EXPECT_THAT(takeCalls(), ElementsAre("start guan_1", "map hidden", "level shown", "prepare 1"));
}

// The first charge takes 5 to 0 and 9 to 4. Both are below the second price, so the description
// opens but its button leads to the top-up.
TEST_F(EntryTest, FiveToNineStaminaEntersButCannotStart) {
    for (const int stamina : {5, 9}) {
        setTili(stamina);
        chapter(0);
        tap(engine::ui::seekWidgetByName(cell(1), "Image_18_tubiao_1"));
        run(0.3f);
        EXPECT_EQ(pause->getIndex(), 14) << stamina;
        run(0.4f);
        // Drops the calls of the icon's road, which would otherwise stand in front of "tili".
        takeCalls();
        tap(engine::ui::seekWidgetByName(shown(), "Button_14_quding"));
        EXPECT_EQ(user()->getTiLi(), stamina - 5);
        EXPECT_THAT(takeCalls(), ElementsAre("tili"));
    }
}

// A refusal at the icon changes nothing: the stamina stays 4 and the list, page 18, is still the
// page shown after the time a pulse would take.
TEST_F(EntryTest, IconWithFourStaminaOpensTheTopUpOnly) {
    setTili(4);
    chapter(0);
    tap(engine::ui::seekWidgetByName(cell(1), "Image_18_tubiao_1"));
    run(0.3f);
    EXPECT_EQ(user()->getTiLi(), 4);
    EXPECT_EQ(pause->getIndex(), 18);
    EXPECT_THAT(takeCalls(), ElementsAre("tili"));
}

// Chapter 1 begins at level 10, so cell k is level 9 + k here. Cells 1 to 3 have records of 3, 2
// and 1 stars, cell 4 is the frontier and cell 5 is still locked.
TEST_F(EntryTest, ChapterCellsShowStarsLocksAndTheFrontier) {
    user()->setGuanKaTh(13);
    user()->setGuanKa(10, 3);
    user()->setGuanKa(11, 2);
    user()->setGuanKa(12, 1);
    chapter(1);
    EXPECT_EQ(user()->getDangQianGuan(), 10);
    EXPECT_EQ(atlas(pause->page(18), "AtlasLabel_18_tili"), "30:30");
    // The nine star images are three layers of three places: 1 to 3 for earned stars, 4 to 6 for
    // places not earned, and 7 to 9, lit on the frontier and locked cells. Two stars thus light 1
    // and 2 plus 6, the third place of the second layer.
    const auto stars = [this](int k) {
        std::vector<int> lit;
        for (int s = 1; s <= 9; ++s) {
            if (engine::ui::seekWidgetByName(cell(k), "Image_18_xing_" + std::to_string(s))->isVisible()) lit.push_back(s);
        }
        return lit;
    };
    EXPECT_THAT(stars(1), ElementsAre(1, 2, 3));
    EXPECT_THAT(stars(2), ElementsAre(1, 2, 6));
    EXPECT_THAT(stars(3), ElementsAre(1, 5, 6));
    EXPECT_THAT(stars(4), ElementsAre(4, 5, 6, 7, 8, 9));  // the frontier, level 13
    EXPECT_THAT(stars(5), ElementsAre(7, 8, 9));
    // The frontier can be tapped and its second icon is hidden. The locked cell after it has both
    // the other way round.
    EXPECT_TRUE(engine::ui::seekWidgetByName(cell(4), "Image_18_tubiao_1")->isTouchEnabled());
    EXPECT_FALSE(engine::ui::seekWidgetByName(cell(4), "Image_18_tubiao_2")->isVisible());
    EXPECT_FALSE(engine::ui::seekWidgetByName(cell(5), "Image_18_tubiao_1")->isTouchEnabled());
    EXPECT_TRUE(engine::ui::seekWidgetByName(cell(5), "Image_18_tubiao_2")->isVisible());
    EXPECT_EQ(atlas(cell(4), "AtlasLabel_18_guan"), "1<4");
    EXPECT_TRUE(cell(10)->isVisible());
    // The same page serves both chapters. Chapter 0 has nine levels, so the tenth cell that
    // chapter 1 made visible has to be hidden again.
    chapter(0);
    EXPECT_TRUE(cell(9)->isVisible());
    EXPECT_FALSE(cell(10)->isVisible());
}

// The effect plays when its stored level matches the frontier. Opening the list moves the stored
// level from 10 to 11 at once, while the animation is still running, so another visit has nothing
// to play. The animation node takes itself off the cell within 3 s.
TEST_F(EntryTest, UnlockEffectPlaysOnceAndMovesToTheNextLevel) {
    user()->setGuanKaTh(10);
    user()->setGuanKaKaiQiTeXiao(10);
    chapter(1);
    EXPECT_EQ(user()->getGuanKaKaiQiTeXiao(), 11);
    EXPECT_NE(cell(1)->getChildByName("armature_kaiqitexiao"), nullptr);
    run(3.0f);
    EXPECT_EQ(cell(1)->getChildByName("armature_kaiqitexiao"), nullptr);
}

TEST_F(EntryTest, DescriptionOfANewDishShowsItsVariant) {
    level::Recipe recipe;
    recipe.id = 101;
    recipe.tupian = "huoguo01";
    recipe.guodi = 1;
    // The ingredient images are filled in list order and not by ingredient number: 3 goes to
    // Image_14_3 and 5 to Image_14_4, which is why that one shows sj05. Image_14_5 stays hidden
    // because there is no third ingredient.
    recipe.peiliaoList = {3, 5};
    host->recipes = {recipe};
    fromMap(1);
    EXPECT_TRUE(w(14, "Panel_kstj01")->isVisible());
    EXPECT_FALSE(w(14, "Panel_kstj02")->isVisible());
    engine::ui::Widget* v = shown();
    EXPECT_TRUE(engine::ui::seekWidgetByName(v, "Image_14_3")->isVisible());
    EXPECT_TRUE(engine::ui::seekWidgetByName(v, "Image_14_4")->isVisible());
    EXPECT_FALSE(engine::ui::seekWidgetByName(v, "Image_14_5")->isVisible());
    EXPECT_EQ(engine::ui::seekWidget<engine::ui::ImageView>(v, "Image_14_4")->getTexture().getName(), "shouji/sj05.png");
    EXPECT_EQ(atlas(v, "AtlasLabel_14_guanshu"), "1");
}

TEST_F(EntryTest, DescriptionWithoutANewDishShowsTheOtherVariant) {
    setTili(27);
    // Three stars bring out both sweep buttons and light the three star images. The next test
    // holds the other side, where two stars are not enough.
    user()->setGuanKa(4, 3);
    fromMap(4);
    EXPECT_FALSE(w(14, "Panel_kstj01")->isVisible());
    engine::ui::Widget* v = shown();
    EXPECT_EQ(v->getName(), "Panel_kstj02");
    EXPECT_TRUE(engine::ui::seekWidgetByName(v, "Button_14_sd1")->isVisible());
    EXPECT_TRUE(engine::ui::seekWidgetByName(v, "Button_14_sd2")->isVisible());
    EXPECT_EQ(atlas(v, "AtlasLabel_saodao_cishu"), "5");
    EXPECT_EQ(atlas(pause->page(14), "AtlasLabel_17_tili"), "27:30");
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(engine::ui::seekWidgetByName(v, "Image_xx0" + std::to_string(i))->isVisible());
    engine::ui::Widget* goal = engine::ui::seekWidgetByName(v, "Image_gamb01");
    EXPECT_TRUE(goal->isVisible());
    EXPECT_FALSE(engine::ui::seekWidgetByName(v, "Image_gamb02")->isVisible());
    EXPECT_EQ(engine::ui::seekWidget<engine::ui::Text>(goal, "Label_14_jinbi")->getString(), "140");
}

TEST_F(EntryTest, TwoStarsShowNoSweepButtons) {
    user()->setGuanKa(4, 2);
    fromMap(4);
    EXPECT_FALSE(engine::ui::seekWidgetByName(shown(), "Button_14_sd1")->isVisible());
    EXPECT_FALSE(engine::ui::seekWidgetByName(shown(), "Button_14_sd2")->isVisible());
}

TEST_F(EntryTest, ClosingTheDescriptionReturnsToTheMapOnlyOverTheLevelScreen) {
    fromMap(4);
    tap(14, "Button_14_guanbi");
    EXPECT_FALSE(pause->isVisible());
    EXPECT_THAT(takeCalls(), IsEmpty());
    // Closing goes back to the map just when the level screen lies underneath. In the first half
    // it does not, and the page closes without a single call to the host.
    host->gameLayerVisible = true;
    fromMap(4);
    tap(14, "Button_14_guanbi");
    EXPECT_THAT(takeCalls(), ElementsAre("map"));
}

TEST_F(EntryTest, PauseOfTheCurrentLevelOpensItsDescription) {
    user()->setDangQianGuan(4);
    hub->toPause(1);
    run(0.4f);
    // The page is detached from the tutorial before the tap, so a guide has no part in what the
    // button does.
    pause->setTutorial(nullptr);
    tap(1, "Button_guaji");
    // The log was not emptied after toPause, so the test looks for this one call among others. The
    // 4 comes from the current level set above.
    EXPECT_THAT(takeCalls(), Contains("shuoming 4"));
}

}  // namespace
