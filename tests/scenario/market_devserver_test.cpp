// The mystery market against the real local server, as a player goes it: the map's market dot
// shows while the offer is of an earlier period, the market button opens the market, which asks
// for the period's pages; a good is bought for coins (the server sells the slot once), a paid
// refresh draws new pages for 5 diamonds, and the market closes and opens again.
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/shop/ShenmiLayer.h"
#include "tests/scenario/DevServerRoad.h"

namespace {

class MarketDevServer : public DevServerRoad {
protected:
    static ShenmiLayer* market() { return dynamic_cast<ShenmiLayer*>(hub()->getChildByName(ShenmiLayer::kName)); }
    static engine::ui::Widget* named(engine::Node* root, const std::string& name) {
        return engine::ui::seekWidgetByName(root, name);
    }
    static engine::ui::Widget* dot() { return named(named(map(), "Image_js_011"), "Image_th01"); }
    static engine::ui::Widget* cell(int slot) {
        return named(named(market(), "Panel_js01"), "Image_jsg0" + std::to_string(slot));
    }
};

TEST_F(MarketDevServer, APlayerBuysAGoodAndRefreshesThePages) {
    launch();
    logInToTheMap();
    stepFrames(61);
    EXPECT_TRUE(dot()->isVisible()) << "nothing drawn yet: the offer is of an earlier period";
    user().setJinBi(100000);
    user().setZuanShi(100);

    tap(named(map(), "Button_js_011"));
    stepFrames(2);
    ASSERT_NE(market(), nullptr) << "the map's market button opens the market";
    const int period = user().getNow() / user().getShenmiJiange();
    ASSERT_TRUE(stepUntil([period] { return user().getShenmiID() == period && !market()->isRefreshPending(); }))
        << "the period's pages arrive";
    stepFrames(61);
    EXPECT_FALSE(dot()->isVisible()) << "the offer is of the clock's period";

    for (int slot = 1; slot <= 6; ++slot) ASSERT_TRUE(cell(slot)->isVisible()) << "six goods on page 1";
    int slot = 1;  // a good sold for coins
    while (slot < 6 && !named(cell(slot), "Image_jsjglx02")->isVisible()) ++slot;
    ASSERT_TRUE(named(cell(slot), "Image_jsjglx02")->isVisible()) << "page 1 sells mostly for coins";
    const int price = std::stoi(dynamic_cast<engine::ui::TextAtlas*>(named(cell(slot), "AtlasLabel_jsjg01"))->getString());
    tap(named(cell(slot), "Button_jsgm01"));
    const std::size_t at = static_cast<std::size_t>(slot - 1);
    ASSERT_TRUE(stepUntil([at] { return user().getMarket().slots[at].isbuy == 1; })) << "the server sells the slot";
    EXPECT_EQ(user().getJinBi(), 100000 - price);
    EXPECT_FALSE(cell(slot)->isEnabled());
    tap(named(cell(slot), "Button_jsgm01"));
    stepFrames(60);
    EXPECT_EQ(user().getJinBi(), 100000 - price) << "a bought slot is not sold again";

    tap(named(market(), "Button_jssx01"));
    ASSERT_TRUE(stepUntil([] { return user().getZuanShi() == 95; })) << "a paid refresh costs 5 diamonds";
    EXPECT_EQ(user().getMarket().shuaxinCiShu, 49);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(user().getMarket().slots[static_cast<std::size_t>(i)].isbuy, 0) << i;
    EXPECT_TRUE(cell(slot)->isEnabled());

    tap(named(market(), "Button_guanbi"));
    stepFrames(2);
    EXPECT_EQ(market(), nullptr);
    tap(named(map(), "Button_js_011"));
    stepFrames(2);
    ASSERT_NE(market(), nullptr) << "a new market each opening";
    EXPECT_FALSE(market()->isRefreshPending()) << "the pages are of the clock's period";
    EXPECT_TRUE(cell(slot)->isEnabled());
}

}  // namespace
