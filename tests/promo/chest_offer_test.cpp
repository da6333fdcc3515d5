// The chest offer of the promotion popup: it grows from the tapped widget, shows its close
// button once grown, shrinks back when closed, and its chest button leaves the upgrade screen
// for the chests (or the bubble that they open later).
#include "engine/base/RefPtr.h"
#include "engine/ui/widgets/ImageView.h"
#include "game/promo/GuangGaoLayer.h"
#include "game/shell/GameTools.h"
#include "game/shell/MenuLayer.h"
#include "tests/promo/PromoFixture.h"

namespace {

class ChestOffer : public PromoFixture {
protected:
    // The offer on a stand-in upgrade screen, opened by a tap at (100, 80).
    GuangGaoLayer* open() {
        m_upgrades = show(MenuLayer::create());
        // Set before initLayer, because the offer takes its starting place from here: the panel is
        // first seen at x 100 and a tenth of its size.
        GameTools::pos = engine::Vec2(100, 80);
        m_offer = GuangGaoLayer::create();
        m_upgrades->addChild(m_offer.get());
        m_offer->initLayer(false);
        return m_offer.get();
    }
    engine::ui::Widget* offerPanel() { return w(m_offer.get(), "Panel_ggy_0"); }

    // Both references outlast removal from the scene, which lets the tests check for a null parent
    // after a screen has gone.
    engine::RefPtr<MenuLayer> m_upgrades;
    engine::RefPtr<GuangGaoLayer> m_offer;
};

TEST_F(ChestOffer, GrowsFromTheTappedWidgetAndShowsItsCloseButtonOnceGrown) {
    open();
    engine::ui::Widget* panel = offerPanel();
    const engine::Vec2 place(425, 255);
    EXPECT_FLOAT_EQ(panel->getScale(), 0.1f);
    EXPECT_FLOAT_EQ(panel->getPosition().x, 100);
    EXPECT_FALSE(w(panel, "Button_guanbi01")->isVisible());
    // Enough frames for the growth to finish; the close button stays hidden until then.
    stepFrames(14);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(panel->getPosition().x, place.x);
    EXPECT_TRUE(w(panel, "Button_guanbi01")->isVisible());
    for (int i = 1; i <= guanggao::kPanels; ++i) EXPECT_FALSE(w(m_offer.get(), GameTools::numberText("Panel_ggy_", i))->isVisible());
    const std::pair<const char*, const char*> pictures[] = {
        {"Image_xctp01", "daojushengji/icon/zcm05.png"},
        {"Image_xctp02", "daojushengji/icon/diaodeng04.png"},
        {"Image_xctp03", "daojushengji/icon/dianshi07.png"},
        {"Image_xctp04", "daojushengji/icon/zhuangxiu03.png"},
    };
    for (const auto& [holder, file] : pictures) {
        // Each holder has a picture of the same name, so the holder is looked up first and the
        // picture inside it. Searching the panel directly would find one and the same picture for
        // all four rows.
        auto* image = dynamic_cast<engine::ui::ImageView*>(w(w(panel, holder), "Image_sc01"));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getTexture().getName(), file) << holder;
    }
}

TEST_F(ChestOffer, TheCloseButtonShrinksTheOfferBackAndRemovesIt) {
    open();
    stepFrames(14);
    tap(w(offerPanel(), "Button_guanbi01"));
    // The tap steps a single frame, too few for the shrinking to end, so the offer must still be
    // attached here and gone after 14 more.
    EXPECT_EQ(m_offer->getParent(), m_upgrades.get()) << "still shrinking";
    stepFrames(14);
    EXPECT_EQ(m_offer->getParent(), nullptr);
    EXPECT_EQ(m_upgrades->getParent(), scene()) << "the upgrade screen stays";
    EXPECT_EQ(takeCalls(), std::vector<std::string>{});
}

TEST_F(ChestOffer, TheChestButtonLeavesTheUpgradesForTheChestsFromTheTenthLevel) {
    const struct {
        int frontier;
        // The limit is inclusive: level 9 gets the bubble and level 10 opens the chests. In both
        // cases the upgrade screen is told to go first.
        std::string call;
    } cases[] = {{9, bubbleOf("dishiguankaiqi")}, {10, "toBaoXiang"}};
    for (const auto& c : cases) {
        user().setGuanKaTh(c.frontier);
        open();
        stepFrames(14);
        tap(w(offerPanel(), "Button_bxlq01"));
        EXPECT_EQ(m_offer->getParent(), nullptr) << c.frontier;
        EXPECT_EQ(takeCalls(), (std::vector<std::string>{"removeShengJi", c.call})) << c.frontier;
        // The hub only records removeShengJi and removes nothing, so the test takes the screen
        // down itself before the next row opens another.
        m_upgrades->removeFromParent();
    }
}

}  // namespace
