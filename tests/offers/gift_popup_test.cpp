// The gift popup: the first-recharge picture or the diamond pack of the player's VIP level, the
// shortage bubbles, and its two ways out.
#include "engine/base/RefPtr.h"
#include "engine/ui/widgets/ImageView.h"
#include "game/offers/ShouChongLiBaoLayer.h"
#include "tests/offers/OffersFixture.h"

namespace {

// Opens the popup for a kind of offer and checks which pictures and panels are visible, then which
// lines its bubbles and buttons leave with the recording hub. The popup is first added to the
// scene and then told its kind and whether this is the first recharge; that second call picks the
// content. The VIP level is set before it, because the picture depends on it. The held reference
// lets a test read the popup after it has been removed.
class GiftPopup : public OffersFixture {
protected:
    ShouChongLiBaoLayer* open(int kind, bool firstRecharge) {
        m_popup = show(ShouChongLiBaoLayer::create());
        m_popup->setLayer(kind, firstRecharge);
        return m_popup.get();
    }
    engine::RefPtr<ShouChongLiBaoLayer> m_popup;
};

TEST_F(GiftPopup, TheDiamondPackFollowsTheVipLevel) {
    struct Case {
        int vip;
        const char* image;
        bool panel48;
    };
    // The levels sit at the borders of the picture's ranges: 0 alone, 1 and 2 together, 3 and
    // above. Panel_48 belongs to level 0 only.
    const Case cases[] = {{0, "libao/lb029.png", true}, {1, "libao/lb041.png", false},
                          {2, "libao/lb041.png", false}, {3, "libao/lb042.png", false},
                          {5, "libao/lb042.png", false}};
    for (const Case& c : cases) {
        user().setVIPLevel(c.vip);
        ShouChongLiBaoLayer* popup = open(2, false);
        EXPECT_TRUE(w(popup, "Image_zsbz")->isVisible()) << c.vip;
        EXPECT_FALSE(w(popup, "Image_sclb")->isVisible()) << c.vip;
        EXPECT_EQ(static_cast<engine::ui::ImageView*>(w(popup, "Image_bianhua"))->getTexture().getName(), c.image) << c.vip;
        EXPECT_EQ(w(popup, "Panel_48")->isVisible(), c.panel48) << c.vip;
        EXPECT_EQ(popup->getIndex(), 2);
        // Leaves the scene free for the next level's popup.
        popup->removeFromParent();
    }
}

TEST_F(GiftPopup, TheFirstRechargeOfferShowsItsPictureAndOtherKindsKeepTheLayout) {
    // The kind is 2 as in the diamond pack's test, so it is the first-recharge flag that decides
    // here.
    ShouChongLiBaoLayer* popup = open(2, true);
    EXPECT_TRUE(w(popup, "Image_sclb")->isVisible());
    EXPECT_FALSE(w(popup, "Image_zsbz")->isVisible());
    EXPECT_TRUE(w(popup, "Panel_lb02")->isVisible());
    EXPECT_FALSE(w(popup, "Panel_lb02_0")->isVisible());
    EXPECT_FALSE(w(popup, "Panel_lb02_1")->isVisible());
    popup->removeFromParent();
    popup = open(1, false);
    EXPECT_TRUE(w(popup, "Image_sclb")->isVisible()) << "as laid out";
    EXPECT_EQ(popup->getIndex(), 1);
}

TEST_F(GiftPopup, BubblesNameTheShortage) {
    ShouChongLiBaoLayer* popup = open(2, false);
    popup->setQiPao(1);
    popup->setQiPao(2);
    // An unknown number gives no bubble: three calls, two lines.
    popup->setQiPao(3);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{bubbleOf("jinbibuzu"), bubbleOf("zuanshibuzu")}));
}

TEST_F(GiftPopup, RechargeLeadsToTheRechargeScreenAndCloseAsksTheHub) {
    ShouChongLiBaoLayer* popup = open(2, false);
    // The popup only asks the hub to remove it, and the recording hub merely notes the call, so
    // the popup is still there for the next tap.
    tap(w(popup, "Button_guanbi"));
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"removeLiBao"});
    // Unlike the close button, this one takes the popup out of the scene itself.
    tap(w(popup, "Button_53"));
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"toShop"});
    EXPECT_EQ(m_popup->getParent(), nullptr);
}

}  // namespace
