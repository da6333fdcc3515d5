// The in-level road on the real hub: an item tap with none left opens the shop on that item's
// purchase over the running level; buying or closing it resumes the level with the new count.
#include "game/level/ButtonTag.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/shop/ShangDian.h"
#include "tests/level/screen_fixture.h"

namespace level::testing {
namespace {

class ShopInLevel : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        startLevel(1);
        for (int n : {1, 2}) user().setGameDaoJuNum(n, -user().getGameDaoJuNum(n));
        screen->setIsPause(true);
        screen->setIsPause(false);  // the level takes the empty item count
    }
    ShangDian* shop() const { return dynamic_cast<ShangDian*>(hub->getChildByName(ShangDian::kName)); }
    void tapItem(int n) { tap(widget("Button_daoju0" + std::to_string(n))); }
};

TEST_F(ShopInLevel, BuyingTheItemThatRanOutResumesTheLevelWithIt) {
    user().setZuanShi(100);
    tapItem(1);
    ASSERT_NE(shop(), nullptr) << "the item's purchase opens over the level";
    EXPECT_TRUE(shop()->isInLevel());
    EXPECT_TRUE(screen->getIsPause());
    run(0.5f);
    tap(engine::ui::seekWidgetByName(shop(), "Button_shgm03"));
    EXPECT_EQ(shop(), nullptr);
    EXPECT_FALSE(screen->getIsPause());
    EXPECT_EQ(user().getGameDaoJuNum(1), 1);
    run(0.1f);
    EXPECT_EQ(dynamic_cast<engine::ui::TextAtlas*>(
                  engine::ui::seekWidgetByName(widget("Button_daoju01"), "AtlasLabel_djs02"))->getString(), "1");
}

TEST_F(ShopInLevel, ClosingThePurchaseResumesTheLevel) {
    tapItem(2);
    ASSERT_NE(shop(), nullptr);
    run(0.5f);
    tap(engine::ui::seekWidgetByName(shop(), "Button_goumaiguanbi"));
    EXPECT_EQ(shop(), nullptr);
    EXPECT_FALSE(screen->getIsPause());
}

}  // namespace
}  // namespace level::testing
