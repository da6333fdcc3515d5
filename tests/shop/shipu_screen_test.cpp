// The recipe book as a player uses it: four recipes a page with the page buttons at either end,
// a recipe with a price, the cells past the last recipe, the customer tab, the help tab, closing.
#include "engine/base/RefPtr.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "engine/ui/widgets/CheckBox.h"
#include "game/shop/ShiPuLayer.h"
#include "tests/shop/shop_fixture.h"

namespace {

// Opens ShiPuLayer with a recipe list made by the test and drives it by tapping named widgets,
// reading the result from the book's page getters and from which panels and labels are shown.
// Because the list is passed to create and not taken from a level, the expected page count follows
// from the size given to recipes(). The customer figures are registered after the fixture's own
// set-up, in a manager shared through getInstance, so TearDown clears it to keep one test's
// registrations out of the next.
class ShiPuScreen : public ShopFixture {
protected:
    // The customer figures, as the game's loading registers them.
    void SetUp() override {
        ShopFixture::SetUp();
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animation/rwdongzuo.json");
    }
    void TearDown() override {
        ShopFixture::TearDown();
        engine::ArmatureDataManager::getInstance()->clear();
    }
    // Recipes are named 菜0, 菜1 and so on, each with the side ingredients 3 and 4. Only index 1
    // gets the 30, so a list needs at least two recipes before a priced one appears.
    static std::vector<ShiPuLayer::Recipe> recipes(int n) {
        std::vector<ShiPuLayer::Recipe> out;
        for (int i = 0; i < n; ++i) out.push_back({"菜" + std::to_string(i), 1, {3, 4}, i == 1 ? 30 : 0, 25, "huoguo01"});
        return out;
    }
    static bool shown(engine::Node* root, const std::string& name) { return find(root, name)->isVisible(); }
};

TEST_F(ShiPuScreen, RecipePagesFourAPage) {
    // Nine recipes at four a page fill two pages and leave 菜8 alone in the first cell of page 3.
    ShiPuLayer* book = show(ShiPuLayer::create(recipes(9)));
    EXPECT_EQ(book->getTab(), 1);
    EXPECT_EQ(book->getRecipePages(), 3);
    EXPECT_TRUE(shown(book, "Panel_caipu"));
    EXPECT_FALSE(shown(book, "Panel_guke"));
    EXPECT_FALSE(shown(book, "Button_zuo")) << "no back button on page 1";
    EXPECT_TRUE(shown(book, "Button_you"));
    EXPECT_TRUE(dynamic_cast<engine::ui::CheckBox*>(find(book, "CheckBox_danxuan_1"))->isSelected());
    EXPECT_EQ(textOf(book, "Label_1_1"), "菜0");
    EXPECT_TRUE(shown(book, "Image_1_11"));
    EXPECT_FALSE(shown(book, "Image_1_12")) << "two side ingredients";
    EXPECT_TRUE(shown(book, "Panel_2_3")) << "a recipe with a price";
    // Cell 2 holds recipe index 1, so the 25 here and the 30 below are the values recipes() gave
    // it.
    EXPECT_EQ(textOf(book, "Label_2_4"), word("shoujia") + "25");
    EXPECT_EQ(textOf(book, "Label_2_5"), "X30");
    tap(find(book, "Button_you"));
    tap(find(book, "Button_you"));
    EXPECT_EQ(book->getRecipePage(), 3);
    EXPECT_FALSE(shown(book, "Button_you")) << "no forward button on the last page";
    EXPECT_EQ(textOf(book, "Label_1_1"), "菜8");
    EXPECT_FALSE(shown(book, "Panel_2_2")) << "past the last recipe";
    tap(find(book, "Button_zuo"));
    EXPECT_EQ(book->getRecipePage(), 2);
}

TEST_F(ShiPuScreen, CustomerAndHelpTabsAndClosing) {
    ShiPuLayer* book = show(ShiPuLayer::create({}));
    EXPECT_EQ(book->getRecipePages(), 1);
    EXPECT_FALSE(shown(book, "Panel_1_2")) << "no recipes outside a level";
    tap(find(book, "CheckBox_danxuan_2"));
    EXPECT_EQ(book->getTab(), 2);
    EXPECT_TRUE(shown(book, "Panel_guke"));
    EXPECT_FALSE(shown(book, "Panel_caipu"));
    EXPECT_GE(book->getCustomerPages(), 1);
    EXPECT_FALSE(textOf(book, "Label_guke_1_1").empty()) << "the first customer's name";
    EXPECT_FALSE(shown(book, "Image_guke_1_2")) << "the figure takes the image's place";
    const int pages = book->getCustomerPages();
    // Starting from page 1, pages - 1 taps reach the last page. With a single page the loop does
    // nothing and the forward button must already be hidden.
    for (int i = 1; i < pages; ++i) tap(find(book, "Button_you"));
    EXPECT_EQ(book->getCustomerPage(), pages);
    EXPECT_FALSE(shown(book, "Button_you"));
    tap(find(book, "CheckBox_danxuan_3"));
    stepFrames(10);
    EXPECT_TRUE(shown(book, "Panel_bangzhu"));
    EXPECT_FALSE(shown(book, "Button_zuo"));
    EXPECT_FALSE(shown(book, "Button_you"));
    EXPECT_TRUE(dynamic_cast<engine::ui::CheckBox*>(find(book, "CheckBox_danxuan_3"))->isSelected());
    // Closing takes the book out of its parent, which gives up the scene's reference. This one
    // keeps the object alive so that getParent can still be read.
    const engine::RefPtr<ShiPuLayer> hold(book);
    tap(find(book, "Button_guanbi"));
    EXPECT_EQ(book->getParent(), nullptr);
}

}  // namespace
