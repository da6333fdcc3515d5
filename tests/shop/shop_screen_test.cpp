// The item shop as a player uses it: pages, the purchase panel and its limits, buying, closing,
// and the in-level purchase that resumes the level.
#include "engine/core/NodeFinder.h"
#include "engine/ui/widgets/ScrollView.h"
#include "game/shop/ShangDian.h"
#include "tests/shop/shop_fixture.h"

namespace {

// Plays the item shop through its widgets: a test taps cells and panel buttons, then compares the
// labels, the player model and the calls the hub recorded. The usual path is a cell's buy button,
// which opens the purchase panel, then the plus and minus buttons, then the confirm button, which
// charges and closes the panel. Limits can stop this path before the panel opens or at the confirm
// button. In a level the same panel is opened directly by row number, and leaving it also has to
// resume the level.
class ShopScreen : public ShopFixture {
protected:
    // The buy button of cell j of a page's scroll view (cells follow the hidden template).
    engine::ui::Widget* cellButton(ShangDian* shop, const char* scroll, int j) {
        auto* view = engine::ui::seekWidget<engine::ui::ScrollView>(shop, scroll);
        // Only visible cells are counted, so j = 0 is the first real row and not the template. A
        // page with too few rows gives null, which tap reports as a failure.
        int seen = -1;
        for (engine::Node* cell : view->getInnerContainer()->getChildren()) {
            auto* w = dynamic_cast<engine::ui::Widget*>(cell);
            if (!w || w->getName() != "Image_list_1" || !w->isVisible()) continue;
            if (++seen == j) return find(w, "Button_goumai");
        }
        return nullptr;
    }
    bool panelShown(ShangDian* shop) { return find(shop, "Panel_sdgm")->isVisible(); }
};

// A player's drag up the items page moves its list, wherever on a cell the finger lands; the
// buy button it started on is not pressed.
TEST_F(ShopScreen, ADragUpTheListScrollsItFromACellOrItsBuyButton) {
    // The drag must be taken by the list even when it starts on a button, otherwise a scrolling
    // finger would open the purchase panel.
    ShangDian* shop = show(ShangDian::create());
    auto* list = engine::ui::seekWidget<engine::ui::ScrollView>(shop, "ScrollView_list1");
    engine::ui::Widget* button = cellButton(shop, "ScrollView_list1", 2);
    ASSERT_NE(button, nullptr);
    // Both rectangles are taken while the list is at its top. Each case jumps back there first, so
    // the same points hit the same cell again.
    const engine::Rect cell = button->getParent()->getWorldBoundingBox();
    const engine::Rect buy = button->getWorldBoundingBox();
    const struct {
        const char* where;
        engine::Vec2 from;
    } cases[] = {{"the cell's picture side", engine::Vec2(cell.getMinX() + 20, cell.getMidY())},
                 {"its buy button", engine::Vec2(buy.getMidX(), buy.getMidY())}};
    for (const auto& c : cases) {
        list->jumpToPercentVertical(0);
        const float top = list->getInnerContainer()->getPositionY();
        // More than 60 of hidden content is needed, or the list would stop at its end before
        // following the whole drag.
        ASSERT_LT(top, -60.f) << "the list is taller than its view";
        engine::dragBetween(c.from, c.from + engine::Vec2(0, 60));
        stepFrames(1);
        EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionY(), top + 60) << c.where;
        EXPECT_FALSE(panelShown(shop)) << c.where;
    }
}

TEST_F(ShopScreen, ALimitedItemWithNoCountLeftShowsABubbleAndNoPanel) {
    // Item 9 is the first row of the table, so its button is the one in cell 0.
    user().setPurchasesLeft(9, 0);
    ShangDian* shop = show(ShangDian::create());
    tap(cellButton(shop, "ScrollView_list1", 0));
    EXPECT_TRUE(called("qiPao " + word("goumaicishudashangxian")));
    EXPECT_FALSE(panelShown(shop));
}

// The panel starts at a count of 1, so the four taps give 2, 3, 3, 3. Three packs cost 3 * 50 =
// 150 of the 200 diamonds.
TEST_F(ShopScreen, ThreeCoinPacksBoughtThroughThePanel) {
    user().setZuanShi(200);
    user().setJinBi(0);
    user().setPurchasesLeft(9, 3);
    ShangDian* shop = show(ShangDian::create());
    EXPECT_TRUE(find(shop, "Button_guanbi")->isVisible()) << "the close button shows after the opening";
    EXPECT_EQ(textOf(cellButton(shop, "ScrollView_list1", 0)->getParent(), "Label_goumaishu"),
              "今日可购买3次");
    tap(cellButton(shop, "ScrollView_list1", 0));
    ASSERT_TRUE(panelShown(shop));
    EXPECT_EQ(shop->getBuyMax(), 3);
    for (int i = 0; i < 4; ++i) tap(find(shop, "Button_gmja01"));
    EXPECT_EQ(shop->getBuyCount(), 3) << "never above the daily count";
    EXPECT_EQ(textOf(shop, "AtlasLabel_gmhd01"), "150");
    tap(find(shop, "Button_shgm03"));
    EXPECT_EQ(user().getJinBi(), 30000);
    EXPECT_EQ(user().getZuanShi(), 50);
    EXPECT_EQ(store().getInt("djgmsxid_9", -1), 0);
    EXPECT_TRUE(called("qiPao " + word("goumaichenggong")));
    EXPECT_FALSE(panelShown(shop));
    // The cell's label changes from the remaining count to the limit text once the purchase has
    // used up the day; the frames give the list time to show it.
    stepFrames(2);
    EXPECT_EQ(textOf(cellButton(shop, "ScrollView_list1", 0)->getParent(), "Label_goumaishu"),
              word("goumaicishudashangxian"));
}

// Two packs cost 16 diamonds and the player has 10, so confirming charges nothing and keeps the
// panel open. One step down to a single pack costs 8, which goes through and leaves 2.
TEST_F(ShopScreen, AnIngredientOnItsPageAndTooFewDiamonds) {
    user().setZuanShi(10);
    ShangDian* shop = show(ShangDian::create());
    shop->toMenu2(1);
    EXPECT_EQ(shop->getPage(), 1);
    // Both tab buttons own a child with this name, so each lookup starts from its button.
    EXPECT_TRUE(find(find(shop, "Button_sdsc01"), "Image_126")->isVisible());
    EXPECT_FALSE(find(find(shop, "Button_sddj01"), "Image_126")->isVisible());
    stepFrames(30);
    const int before = user().getCailiaoData()[3].num;
    tap(cellButton(shop, "ScrollView_list2", 0));  // tripe, 8 diamonds for 10
    ASSERT_TRUE(panelShown(shop));
    tap(find(shop, "Button_gmja01"));
    tap(find(shop, "Button_shgm03"));
    EXPECT_TRUE(called("createLiBao 2 1 0"));
    EXPECT_TRUE(panelShown(shop)) << "the panel stays for another choice";
    tap(find(shop, "Button_gmj01"));
    tap(find(shop, "Button_shgm03"));
    EXPECT_EQ(user().getCailiaoData()[3].num, before + 10);
    EXPECT_EQ(user().getZuanShi(), 2);
}

// A decoration is sold by its days and not by number, so the maximum is 1, the plus button takes
// no touches and the unit label shows the word for days.
TEST_F(ShopScreen, ADecorationIsSoldByItsDaysOnce) {
    user().setZuanShi(500);
    ShangDian* shop = show(ShangDian::create());
    shop->toMenu2(2);
    stepFrames(30);
    tap(cellButton(shop, "ScrollView_list3", 0));
    ASSERT_TRUE(panelShown(shop));
    EXPECT_FALSE(find(shop, "Button_gmja01")->isTouchEnabled());
    EXPECT_EQ(textOf(shop, "Label_danwei01"), word("shangdiandanweitian"));
    EXPECT_EQ(shop->getBuyMax(), 1);
    EXPECT_FALSE(textOf(shop, "Label_zcm01").empty());
    tap(find(shop, "Button_shgm03"));
    EXPECT_TRUE(called("qiPao " + word("goumaichenggong")));
}

TEST_F(ShopScreen, TheCloseButtonRemovesTheShop) {
    // The reference keeps the shop alive after it leaves the scene, so its parent can still be
    // read.
    engine::RefPtr<ShangDian> shop(show(ShangDian::create()));
    tap(find(shop.get(), "Button_guanbi"));
    // The shop leaves only after its closing has run, hence the wait.
    stepFrames(30);
    EXPECT_EQ(shop->getParent(), nullptr);
}

// The argument is a position in the item table counted from 0, and position 2 holds item 1. Two of
// them cost 40 of the 100 diamonds. The hub must then receive both calls: one naming the item for
// the level and one lifting the pause.
TEST_F(ShopScreen, TheInLevelPurchaseResumesTheLevel) {
    user().setZuanShi(100);
    const int itemsBefore = user().getGameDaoJuNum(1);
    engine::RefPtr<ShangDian> shop(show(ShangDian::create()));
    shop->zhandougoumai(2);  // item 1, 20 diamonds
    EXPECT_TRUE(shop->isInLevel());
    EXPECT_FALSE(find(shop.get(), "Panel_sd03")->isVisible());
    ASSERT_TRUE(panelShown(shop.get()));
    tap(find(shop.get(), "Button_gmja01"));
    tap(find(shop.get(), "Button_shgm03"));
    EXPECT_EQ(user().getGameDaoJuNum(1), itemsBefore + 2);
    EXPECT_EQ(user().getZuanShi(), 60);
    EXPECT_TRUE(called("usedaoju 1"));
    EXPECT_TRUE(called("setGamePause 0"));
    EXPECT_EQ(shop->getParent(), nullptr);
}

// Even when the limit forbids the purchase, the close button has to lift the pause, or the player
// would be left in a stopped level.
TEST_F(ShopScreen, ClosingTheInLevelPurchaseResumesTheLevel) {
    user().setPurchasesLeft(5, 0);
    engine::RefPtr<ShangDian> shop(show(ShangDian::create()));
    shop->zhandougoumai(1);  // the stamina pack, used up today
    EXPECT_TRUE(called("qiPao " + word("goumaicishudashangxian")));
    tap(find(shop.get(), "Button_goumaiguanbi"));
    EXPECT_TRUE(called("setGamePause 0"));
    EXPECT_EQ(shop->getParent(), nullptr);
}

}  // namespace
