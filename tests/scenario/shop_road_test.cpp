// The item shop as a player reaches it: from the map's shop button, and from the shortage page
// before a level when ingredients ran out, where diamonds buy the missing ingredients.
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/widgets/ScrollView.h"
#include "game/level/PauseLayer.h"
#include "game/map/GameMenu.h"
#include "game/shop/ShangDian.h"
#include "game/shop/ShiPuLayer.h"
#include "tests/level/screen_fixture.h"

namespace level::testing {
namespace {

// Drives the shop and the recipe book by tapping widgets looked up by name, then checks stock,
// diamonds, page numbers and the level clock. SetUp leaves each test on the map; the shop is
// reached from there or through the pause layer's shortage page, and the book from a running
// level. Purchases go through buyIngredient, which needs the shop open on its ingredient page and
// enough diamonds set beforehand.
class ShopRoad : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        hub->init_ziyuan(3);
        hub->toGameMenu();
        run(0.5f);
    }
    // Looks the layer up afresh on each call and gives null when the hub has no such child, so the
    // same call can check that the shop opened and that it closed.
    ShangDian* shop() const { return dynamic_cast<ShangDian*>(hub->getChildByName(ShangDian::kName)); }
    engine::ui::Widget* inShop(const std::string& name) const { return engine::ui::seekWidgetByName(shop(), name); }
    // The buy button of the shown cell of ingredient type on the ingredient page.
    engine::ui::Widget* ingredientButton(int type) const {
        const int row = type - 3;  // the shipped table sells ingredients 3 to 12 in order
        auto* view = engine::ui::seekWidget<engine::ui::ScrollView>(shop(), "ScrollView_list2");
        // The increment stands last in the condition below, so hidden cells and other children do
        // not advance the count. Starting at -1 makes the first match row 0: type 8 gives row 5,
        // the sixth visible cell.
        int seen = -1;
        for (engine::Node* cell : view->getInnerContainer()->getChildren()) {
            auto* w = dynamic_cast<engine::ui::Widget*>(cell);
            if (w && w->getName() == "Image_list_1" && w->isVisible() && ++seen == row)
                return engine::ui::seekWidgetByName(w, "Button_goumai");
        }
        return nullptr;
    }
    // Goes through the confirmation panel, which must appear on the first tap and be gone after
    // the second. Amount and price are left for the caller to check.
    void buyIngredient(int type) {
        // The lower rows come into view as the player scrolls down the list.
        if (type > 6) engine::ui::seekWidget<engine::ui::ScrollView>(shop(), "ScrollView_list2")->jumpToPercentVertical(100);
        tap(ingredientButton(type));
        ASSERT_TRUE(inShop("Panel_sdgm")->isVisible());
        tap(inShop("Button_shgm03"));
        EXPECT_FALSE(inShop("Panel_sdgm")->isVisible());
    }
};

TEST_F(ShopRoad, TheMapsShopButtonOpensTheItemPageAndTheCloseButtonLeaves) {
    tap(engine::ui::seekWidgetByName(hub->getGameMenu(), "Button_menu_11"));
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(shop()->getPage(), 0);
    run(0.5f);
    tap(inShop("Button_sdsc01"));
    EXPECT_EQ(shop()->getPage(), 1);
    run(0.5f);
    // A known balance makes the price checkable: 20 diamonds less 8 for ten of ingredient 3 leaves
    // 12.
    user().setZuanShi(20);
    const int before = user().getCailiaoData()[3].num;
    buyIngredient(3);
    EXPECT_EQ(user().getCailiaoData()[3].num, before + 10);
    EXPECT_EQ(user().getZuanShi(), 12);
    tap(inShop("Button_guanbi"));
    run(0.5f);
    EXPECT_EQ(shop(), nullptr);
    EXPECT_TRUE(hub->getGameMenu()->isVisible());
}

TEST_F(ShopRoad, AfterLevelOneTheShortagePageLeadsToTheShopAndDiamondsBuyTheMissingIngredients) {
    user().setGuanKaTh(2);
    // The second argument is a change, not a new total, so the negated count brings both stocks to
    // 0. The checks for exactly 10 after buying depend on that.
    for (int type : {4, 8}) user().setCailiaoNum(type, -user().getCailiaoData()[type].num);
    user().setZuanShi(30);
    hub->toGameShuoMing(2);
    run(0.5f);
    tap(support::LevelPlayer::onPage("Button_14_quding"));
    PauseLayer* pause = hub->getPauseLayer();
    ASSERT_TRUE(pause->isVisible());
    ASSERT_EQ(pause->getIndex(), 4) << "the ingredients that ran out are shown";
    run(0.5f);
    tap(engine::ui::seekWidgetByName(pause->page(4), "Button_4_shangdian"));
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(shop()->getPage(), 1) << "the shop opens on its ingredients";
    EXPECT_FALSE(pause->isVisible());
    run(0.5f);
    buyIngredient(4);
    buyIngredient(8);
    EXPECT_EQ(user().getCailiaoData()[4].num, 10);
    EXPECT_EQ(user().getCailiaoData()[8].num, 10);
    EXPECT_EQ(user().getZuanShi(), 30 - 10 - 5);
}

TEST_F(ShopRoad, TheLevelsRecipeBookButtonOpensTheBookOnTheLevelsRecipes) {
    startLevel(1);
    run(0.5f);
    tap("Button_anniu_4");
    // Read after the tap, so the baseline is the clock with the book already open.
    const float played = st().elapsed;
    auto* book = dynamic_cast<ShiPuLayer*>(hub->getChildByName(ShiPuLayer::kName));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->getTab(), 1);
    const int recipes = static_cast<int>(screen->getAllCaiPu().size());
    ASSERT_GT(recipes, 0);
    // Rounds up, so a partly filled last page still counts: with 4 per page, 5 recipes would give
    // (5 + 3) / 4 = 2 pages.
    EXPECT_EQ(book->getRecipePages(), (recipes + ShiPuLayer::kRecipesPerPage - 1) / ShiPuLayer::kRecipesPerPage);
    EXPECT_EQ(engine::ui::seekWidgetByName(book, "Label_1_1")->isVisible() ||
                  engine::ui::seekWidgetByName(book, "Label_1_3")->isVisible(),
              true);
    run(6.0f);
    EXPECT_TRUE(screen->sim().paused());
    EXPECT_EQ(st().elapsed, played) << "the level's clock waits while the book is open";
    tap(engine::ui::seekWidgetByName(book, "Button_guanbi"));
    EXPECT_EQ(hub->getChildByName(ShiPuLayer::kName), nullptr);
    EXPECT_FALSE(screen->sim().paused());
    run(2.0f);
    EXPECT_GT(st().elapsed, played + 1.0f) << "and runs again once it closes";
}

}  // namespace
}  // namespace level::testing
