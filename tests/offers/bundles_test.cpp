// The bundles: three packs for diamonds, the diamond offer when too few are held, one purchase
// in flight at a time, and the price taken only once the server has mailed the pack, as the
// server's change of the diamonds: what the device earned meanwhile stays on top, and the price
// is not uploaded as a change again.
#include "engine/base/RefPtr.h"
#include "engine/services/PercentEncoding.h"
#include "game/offers/ChaoZhiTaoCan.h"
#include "tests/offers/RechargeFixture.h"

namespace {

// The tests find a purchase among the held requests by the end of its URL, so this path is also
// the key for answering or failing it.
constexpr const char* kBuy = "user/email_jiangli.lua";

// Each test opens its own screen through open, taps a row's button, and then answers or fails the
// held request to see what the purchase did to the diamonds.
class Bundles : public RechargeFixture {
protected:
    // The diamonds are set before the screen is created, so its first frame already shows them.
    // m_bundles holds a reference, so the screen can still be asked for its state after it leaves
    // the scene.
    ChaoZhiTaoCan* open(int diamonds) {
        user().setZuanShi(diamonds);
        m_bundles = ChaoZhiTaoCan::create();
        return show(m_bundles.get());
    }
    engine::ui::Widget* panel(int row) const { return w(m_bundles.get(), "Image_mrc0" + std::to_string(row)); }
    // The three panels use the same widget names inside, so the search starts at the row's own
    // panel.
    engine::ui::Widget* buy(int row) const { return w(panel(row), "Button_tcgm01"); }
    engine::RefPtr<ChaoZhiTaoCan> m_bundles;
};

TEST_F(Bundles, EachPanelShowsItsPriceAndItsPacksContents) {
    ChaoZhiTaoCan* screen = open(250);
    EXPECT_EQ(textOf(screen, "AtlasLabel_wjzssz01"), "250");
    const struct {
        const char* price;
        int icons;
        int firstId;
    } expected[] = {{"100", 2, 9}, {"200", 3, 10}, {"300", 2, 10}};
    for (int row = 1; row <= 3; ++row) {
        const auto& e = expected[row - 1];
        EXPECT_EQ(textOf(panel(row), "AtlasLabel_sz02"), e.price) << row;
        // Rows count from 1 in the widget names but from 0 in the button's tag.
        EXPECT_EQ(buy(row)->getTag(), row - 1);
        // Icon places beyond the pack's contents are hidden: row 1 has two items, so place 3 must
        // not show.
        for (int k = 1; k <= ChaoZhiTaoCan::kIconsPerBundle; ++k) {
            EXPECT_EQ(w(panel(row), "Image_qdg0" + std::to_string(k))->isVisible(), k <= e.icons) << row << " " << k;
        }
        EXPECT_EQ(w(panel(row), "Image_qdg01")->getTag(), e.firstId) << row;
    }
    EXPECT_EQ(textOf(w(panel(1), "Image_qdg01"), "AtlasLabel_hdcs01"), ":10000");
    tap(w(panel(3), "Image_qdg02"));
    EXPECT_EQ(textOf(screen, "Label_tsxx01"), "锦鲤墙饰") << "decoration 2013";
    // The screen stays open here: a change in the player model has to reach the label within one
    // frame.
    user().setZuanShi(12);
    stepFrames(1);
    EXPECT_EQ(textOf(screen, "AtlasLabel_wjzssz01"), "12");
}

TEST_F(Bundles, TooFewDiamondsOpenTheDiamondOffer) {
    // One diamond below the first pack's price of 100, the closest amount that must still be
    // refused.
    open(99);
    tap(buy(1));
    EXPECT_EQ(takeShown(), std::vector<std::string>{"createLiBao 2 1 0"});
    EXPECT_TRUE(sentTo(kBuy).empty());
}

TEST_F(Bundles, ADoubleTapSendsOneRequestAndThePriceIsTakenAtTheAnswer) {
    open(250);
    tap(buy(2));
    // The first tap's request is still unanswered, so neither a repeat on the same row nor a tap
    // on another row may send a second one.
    tap(buy(2));
    tap(buy(1));
    ASSERT_EQ(sentTo(kBuy).size(), 1u);
    EXPECT_TRUE(bodyTo(kBuy).ends_with("pid=5011"));
    EXPECT_EQ(user().getZuanShi(), 250) << "nothing taken before the answer";
    // Drops the calls made while sending, so the next check sees those caused by the answer alone.
    takeCalls();
    // This answer lists no changes, so the price comes off locally: 250 - 200 = 50.
    answerLast(kBuy, R"({"result":{"status":1,"message":"礼包已发送到邮箱"}})");
    EXPECT_EQ(user().getZuanShi(), 50);
    EXPECT_TRUE(user().getIsEmail());
    EXPECT_EQ(takeShown(), std::vector<std::string>{bubbleOf("lingquchenggong")});
    // The 50 diamonds left are short of 200. That the offer opens at all also shows that the
    // answer ended the pending state.
    tap(buy(2));
    EXPECT_EQ(takeShown(), std::vector<std::string>{"createLiBao 2 1 0"}) << "checked again before the next purchase";
}

TEST_F(Bundles, OnlyAnAcceptedPurchaseCostsDiamonds) {
    struct Case {
        const char* why;
        bool fails;
        const char* body;
        int spentMeanwhile;
        int diamonds;
        std::vector<std::string> calls;
    };
    // Row 1 costs 100 and 150 are held. With 100 spent while waiting, 50 remain, and 50 - 100 is
    // floored at 0; the server's own delta gives 150 - 100 = 50.
    const Case cases[] = {
        {"refused", false, R"({"result":{"status":0,"message":"x"}})", 0, 150, {bubbleOf("lingqushibai")}},
        {"failed", true, "", 0, 150, {}},
        {"another status", false, R"({"result":{"status":2}})", 0, 150, {}},
        {"garbled", false, "{", 0, 150, {}},
        {"an answer without the server's diamonds: the price, floored at 0", false, R"({"result":{"status":1}})",
         100, 0, {bubbleOf("lingquchenggong")}},
        {"the server's change", false,
         R"({"result":{"status":1,"changes":[{"id":1,"group":"gamedata","key":"zuanshi","delta":-100}]}})", 0, 50,
         {bubbleOf("lingquchenggong")}},
    };
    for (const Case& c : cases) {
        open(150);
        user().initTempData();
        tap(buy(1));
        // Applies the spending between request and answer, as a negative change of the diamonds.
        user().setJiaZuanShi(-c.spentMeanwhile);
        takeCalls();
        if (c.fails) {
            failLast(kBuy);
        } else {
            answerLast(kBuy, c.body);
        }
        EXPECT_EQ(user().getZuanShi(), c.diamonds) << c.why;
        EXPECT_EQ(takeShown(), c.calls) << c.why;
        // A refused, failed or garbled purchase must also end the pending state, or the screen
        // would take no further purchase.
        EXPECT_FALSE(m_bundles->isBuyPending()) << c.why;
        m_bundles->removeFromParent();
    }
}

TEST_F(Bundles, TheServersChargeMovesValueAndSnapshotAndWhatWasEarnedMeanwhileStaysOnTop) {
    open(250);
    user().initTempData();
    user().setJiaZuanShi(20);  // earned, not uploaded yet
    tap(buy(2));
    answerLast(kBuy, R"({"result":{"status":1,"changes":[{"id":1,"group":"gamedata","key":"zuanshi","delta":-200}]}})");
    // 250 + 20 earned - 200 charged = 70; the 20 must survive the server's charge.
    EXPECT_EQ(user().getZuanShi(), 70);
    user().updateData();
    ASSERT_EQ(sentTo("user/updatedata.lua").size(), 1u);
    // The request body is percent-encoded, so the text to look for is encoded the same way before
    // searching.
    EXPECT_NE(bodyTo("user/updatedata.lua").find(engine::percentEncode(R"("zuanshi":70)")), std::string::npos)
        << bodyTo("user/updatedata.lua");
    answerLast("user/updatedata.lua", R"({"result":{"status":1}})");
    // Nothing has changed since the acknowledged upload, so the count of sent requests stays at 1.
    user().updateData();
    EXPECT_EQ(sentTo("user/updatedata.lua").size(), 1u) << "the price is not sent as a change again";
}

}  // namespace
