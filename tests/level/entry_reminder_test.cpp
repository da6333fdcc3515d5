// The ingredient reminder before a start (page 4) against the level's threshold "fuhuojinbi".
#include <gmock/gmock.h>

#include "tests/support/ModelEdit.h"
#include "engine/ui/widgets/ImageView.h"
#include "tests/level/pause_fixture.h"

using ::testing::ElementsAre;

namespace {

// Each id's stock is looked up through the callback and kept when it is 5 or less, so 3 (stock 5)
// is in and 4 (stock 6) is out. Ids 1 and 2 are left out even at 0. The result keeps the order of
// the ids passed in: {7, 6, 3} gives 6 before 3.
TEST(EntryReminderList, ListsStockAtOrBelowTheThresholdButNeverTheBases) {
    const std::vector<int> stock = {0, 0, 0, 5, 6, 0, 4, 99};
    const auto of = [&stock](int id) { return stock[static_cast<std::size_t>(id)]; };
    EXPECT_THAT(pauserules::reminderList({1, 2, 3, 4, 5, 6, 7}, of, 5), ElementsAre(3, 5, 6));
    EXPECT_THAT(pauserules::reminderList({7, 6, 3}, of, 5), ElementsAre(6, 3));
    EXPECT_TRUE(pauserules::reminderList({1, 2, 4, 7}, of, 5).empty());
}

// Opens level 4 with 30 stamina and stock on both sides of the threshold: 3 (at 5) and 5 (at 0)
// are low, 4 (at 6) is not. The bases 1 and 2 are at 0, so any test that reaches page 4 also shows
// that they are not listed.
class EntryReminder : public PauseFixture {
protected:
    void SetUp() override {
        PauseFixture::SetUp();
        setTili(30);
        host->ingredients = {1, 2, 3, 4, 5};
        testsupport::setIngredient(*user(), 1, 0);
        testsupport::setIngredient(*user(), 2, 0);
        testsupport::setIngredient(*user(), 3, 5);  // level 4's threshold
        testsupport::setIngredient(*user(), 4, 6);
        testsupport::setIngredient(*user(), 5, 0);
        user()->setDangQianGuan(4);
        hub->toGameShuoMing(4);
        run(0.4f);
        takeCalls();
    }
    void start() { tap(engine::ui::seekWidgetByName(w(14, "Panel_kstj02"), "Button_14_quding")); }
    engine::ui::Widget* grid() const { return w(4, "Image_13"); }
};

// The level is prepared but no stamina is taken and nothing starts. Cells are tagged by their
// place in the list, not by ingredient id: tag 1 is ingredient 3, tag 2 is ingredient 5, and tag 3
// must not exist.
TEST_F(EntryReminder, LowIngredientsOpenPageFourInsteadOfStarting) {
    start();
    EXPECT_EQ(pause->getIndex(), 4);
    EXPECT_EQ(user()->getTiLi(), 30);
    EXPECT_THAT(takeCalls(), ElementsAre("prepare 4"));
    auto* first = dynamic_cast<engine::ui::Widget*>(grid()->getChildByTag(1));
    auto* second = dynamic_cast<engine::ui::Widget*>(grid()->getChildByTag(2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(grid()->getChildByTag(3), nullptr);
    EXPECT_EQ(atlas(first, "AtlasLabel_scsz01"), "5");
    EXPECT_EQ(atlas(second, "AtlasLabel_scsz01"), "0");
    EXPECT_EQ(static_cast<engine::ui::ImageView*>(engine::ui::getChildWidgetByName(second, "Image_sck02"))->getTexture().getName(),
              "shouji/sj05.png");
    // The gap between the first two layout images is the spacing for the generated cells; the
    // layout's own first image stays hidden behind them.
    const float dx = engine::ui::getChildWidgetByName(grid(), "Image_sck02")->getPositionX() -
                     engine::ui::getChildWidgetByName(grid(), "Image_sck01")->getPositionX();
    EXPECT_FLOAT_EQ(second->getPositionX() - first->getPositionX(), dx);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(engine::ui::getChildWidgetByName(grid(), "Image_sck01")->isVisible());
}

TEST_F(EntryReminder, ManorStockOffersTheManorElseTheShop) {
    start();
    EXPECT_FALSE(w(4, "Button_4_shouji")->isVisible());
    EXPECT_TRUE(w(4, "Button_4_shangdian")->isVisible());
    testsupport::setManorReady(*user(), 5, 2);
    // Fills the page again with the same low list, now that the manor holds ingredient 5; the two
    // buttons swap, so just one of them shows.
    pause->init_shicaitixing({3, 5});
    EXPECT_TRUE(w(4, "Button_4_shouji")->isVisible());
    EXPECT_FALSE(w(4, "Button_4_shangdian")->isVisible());
}

TEST_F(EntryReminder, StartAnywayTakesFiveAndRunsTheLevel) {
    start();
    run(0.4f);
    takeCalls();
    tap(4, "Button_4_kaishi");
    EXPECT_EQ(user()->getTiLi(), 25);
    // No second "prepare 4" here: the level was already prepared by the tap that led to page 4.
    EXPECT_THAT(takeCalls(), ElementsAre("level shown", "start guan_4", "pause 0", "map removed"));
}

TEST_F(EntryReminder, ShopAndManorLeaveTheHost) {
    start();
    run(0.4f);
    takeCalls();
    tap(4, "Button_4_shangdian");
    EXPECT_FALSE(pause->isVisible());
    EXPECT_THAT(takeCalls(), ElementsAre("shangdian 1"));

    user()->setGuanKaTh(1);
    // The page is already hidden by the shop tap, so the handler is called directly. With the
    // frontier at 1 it answers with a bubble only; at 2 it goes through to the manor, by way of
    // the map as the game layer is showing.
    pause->menuCallBack(w(4, "Button_4_shouji"), engine::ui::TouchEventType::Ended);
    EXPECT_THAT(takeCalls(), ElementsAre("bubble 通过第1关后开启"));
    user()->setGuanKaTh(2);
    host->gameLayerVisible = true;
    pause->menuCallBack(w(4, "Button_4_shouji"), engine::ui::TouchEventType::Ended);
    EXPECT_THAT(takeCalls(), ElementsAre("map", "manor"));
}

// At 6, one above the threshold, ingredients 3 and 5 no longer count as low, so one tap prepares
// and starts the level and takes stamina from 30 to 25.
TEST_F(EntryReminder, EnoughOfEverythingStartsAtOnce) {
    testsupport::setIngredient(*user(), 3, 6);
    testsupport::setIngredient(*user(), 5, 6);
    start();
    EXPECT_EQ(user()->getTiLi(), 25);
    EXPECT_THAT(takeCalls(), ElementsAre("prepare 4", "level shown", "start guan_4", "pause 0", "map removed"));
}

}  // namespace
