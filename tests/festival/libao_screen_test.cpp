// The festival packs as a player uses them: the state asked for on opening, the tier drawn from
// the answer (recharge or claim, the labels, the pack's cells), nothing drawn after the third
// tier, a claim sent once and made claimable again when it fails, a claim answered, the third
// claim ending the festival, and the recharge way out.
#include "engine/ui/widgets/ImageView.h"
#include "game/festival/LiBaoLayer.h"
#include "game/offers/ShopScene.h"
#include "tests/festival/FestivalFixture.h"

namespace {

using engine::ui::Widget;

constexpr const char* kPath = "caipu/jierilibao.lua";

class LiBaoScreen : public FestivalFixture {
protected:
    // The extra frame lets the opening settle before the lookup. The screen comes back with its
    // state request still held, so a test decides when, and whether, the answer arrives.
    LiBaoLayer* open() {
        OfferHub* offers = hub;
        offers->tojierilibao();
        stepFrames(1);
        return packs();
    }
    // Looks the screen up by name on every call, so it gives null once the screen has left the
    // hub. Tests that close the screen ask here again instead of using the pointer they got from
    // open().
    LiBaoLayer* packs() const { return dynamic_cast<LiBaoLayer*>(hub->getChildByName(LiBaoLayer::kName)); }
    // Body of an answer to both kinds of request: the state asked for on opening and a claim that
    // went through carry the same members, a claim with its count already raised.
    static std::string state(int paid, int claimed) {
        return result(R"("status":1,"jieriPay":)" + std::to_string(paid) + R"(,"jiericount":)" + std::to_string(claimed) +
                      R"(,"jieritime":"12月1日-12月31日")");
    }
    // One button serves both ways out, claim and recharge; the images on it tell which one a tap
    // takes.
    static engine::ui::Widget* claimButton(LiBaoLayer* screen) { return find(screen->getPanel(), "Button_53"); }
};

TEST_F(LiBaoScreen, OpeningAsksForTheStateAndDrawsTheNextTier) {
    LiBaoLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getLocalZOrder(), 7);
    EXPECT_FALSE(find(screen, "Panel_lb02")->isVisible());
    EXPECT_FALSE(find(screen, "Panel_lb02_1")->isVisible());
    EXPECT_TRUE(screen->getPanel()->isVisible());
    // A libaoid of 0 asks for the state; a claim goes to the same path with the pack's id, such as
    // 5007.
    EXPECT_EQ(lastBody(kPath), "userID=42&libaoid=0");
    // No tier is known before the answer, so this tap must neither claim nor open the recharge
    // screen.
    tap(claimButton(screen));
    EXPECT_EQ(requestsTo(kPath).size(), 1u) << "the button waits for the state";

    struct Case { int paid, claimed; bool open; const char* need; const char* firstCell; };
    // The total paid is not used up by claims: 40 covers tier 2 at 30, and after that claim the
    // same 40 falls short of tier 3 at 98, so the button turns to recharge.
    const Case cases[] = {
        {5, 0, false, "6元", "X5000"},
        {6, 0, true, "6元", "X5000"},
        {40, 1, true, "30元", "X30"},
        {40, 2, false, "98元", "X80"},
    };
    // Answers go straight to the handler, so one screen is redrawn four times. This also checks
    // that a later state replaces what an earlier one drew, such as the claim image giving way to
    // the recharge image.
    for (const Case& c : cases) {
        screen->HttpResponseJieRiLiBao(NetState::Success, state(c.paid, c.claimed));
        Widget* button = claimButton(screen);
        EXPECT_EQ(button->getTag(), c.claimed + 1);
        EXPECT_TRUE(button->isTouchEnabled());
        EXPECT_EQ(find(button, "Image_lingqu")->isVisible(), c.open) << c.paid;
        EXPECT_EQ(find(button, "Image_chongzhi")->isVisible(), !c.open) << c.paid;
        EXPECT_EQ(textOf(screen->getPanel(), "Label_leiji"), c.need);
        EXPECT_EQ(textOf(screen->getPanel(), "Label_shiji"), std::to_string(c.paid) + "元");
        EXPECT_EQ(textOf(screen->getPanel(), "Label_time"), "12月1日-12月31日");
        EXPECT_EQ(textOf(screen->getPanel(), "Label_time2"), "12月1日-12月31日");
        EXPECT_EQ(textOf(find(screen->getPanel(), "Image_lbcl01"), "Label_llbdcl"), c.firstCell);
    }
    // Tier 3's pack: 80 diamonds, then a decoration for 7 days at 0.8 in the second cell.
    Widget* second = find(screen->getPanel(), "Image_lbcl02");
    EXPECT_EQ(textOf(second, "Label_llbdcl"), "X7天");
    EXPECT_FLOAT_EQ(find(second, "Image_lbsctp")->getScale(), 0.8f);
}

TEST_F(LiBaoScreen, AfterTheThirdTierNothingIsDrawn) {
    LiBaoLayer* screen = open();
    // Three tiers claimed leave no next tier, however much was paid, so the labels keep their
    // empty text and the button stays off.
    answerLast(kPath, state(500, 3));
    EXPECT_EQ(textOf(screen->getPanel(), "Label_leiji"), "") << "the layout as loaded";
    EXPECT_FALSE(claimButton(screen)->isTouchEnabled());
    // A refused state has status 0 and none of the state members; it must leave the layout just as
    // untouched.
    answerLast(kPath, result(R"("status":0,"message":"现在没有节日活动")"));
    EXPECT_EQ(textOf(screen->getPanel(), "Label_leiji"), "");
}

TEST_F(LiBaoScreen, AClaimIsSentOnceAndAFailedOneCanBeMadeAgain) {
    LiBaoLayer* screen = open();
    answerLast(kPath, state(10, 0));
    tap(claimButton(screen));
    // The second tap comes while the claim is unanswered. Requests stay in the list after their
    // answer, so the 2 expected below are the state and a single claim.
    tap(claimButton(screen));
    ASSERT_EQ(requestsTo(kPath).size(), 2u) << "the state, then one claim";
    EXPECT_EQ(lastBody(kPath), "userID=42&libaoid=5007");
    EXPECT_TRUE(screen->isClaiming());
    EXPECT_FALSE(claimButton(screen)->isTouchEnabled());
    failLast(kPath);
    EXPECT_FALSE(screen->isClaiming());
    EXPECT_TRUE(claimButton(screen)->isTouchEnabled()) << "a failed claim leaves the tier claimable";

    tap(claimButton(screen));
    ASSERT_EQ(requestsTo(kPath).size(), 3u);
    // A refusal arrives as a successful request with status 0, a different path from the failure
    // above, and has to release the button too.
    answerLast(kPath, result(R"("status":0,"message":"节日充值金额不足")"));
    EXPECT_TRUE(claimButton(screen)->isTouchEnabled()) << "so does a refused one";

    tap(claimButton(screen));
    // Cleared first, so that finding the flag set afterwards proves the answer set it.
    user().setIsEmail(false);
    // The count of 1 in the answer, not the tap, moves the screen to tier 2. The screen stays open
    // because a tier is left.
    answerLast(kPath, state(10, 1));
    EXPECT_FALSE(screen->isClaiming());
    EXPECT_TRUE(user().getSwitches().isEmail) << "the pack is in the mail";
    EXPECT_EQ(bubbles().back(), words::text("lingquchenggong"));
    EXPECT_EQ(claimButton(screen)->getTag(), 2) << "tier 2 shows next";
    EXPECT_EQ(packs(), screen);
}

TEST_F(LiBaoScreen, TheThirdClaimEndsTheFestival) {
    user().setIsJieRi(true);
    LiBaoLayer* screen = open();
    // 100 paid covers the 98 of tier 3, so the tap claims instead of opening the recharge screen.
    answerLast(kPath, state(100, 2));
    tap(claimButton(screen));
    EXPECT_EQ(lastBody(kPath), "userID=42&libaoid=5009");
    // A count of 3 in answer to a claim turns the festival flag off and closes the screen. The
    // frame after it lets the closing finish before the hub is searched.
    answerLast(kPath, state(100, 3));
    stepFrames(1);
    EXPECT_FALSE(user().getSwitches().isJieRi);
    EXPECT_EQ(packs(), nullptr) << "the screen closes";
}

TEST_F(LiBaoScreen, ShortOfTheTierTheButtonOpensTheRechargeScreen) {
    LiBaoLayer* screen = open();
    answerLast(kPath, state(0, 0));
    // With 0 of 6 paid, the same button leads to the recharge screen and this one closes, so the
    // request count stays at the one for the state.
    tap(claimButton(screen));
    stepFrames(1);
    EXPECT_EQ(requestsTo(kPath).size(), 1u) << "no claim";
    ASSERT_NE(hub->getShopScene(), nullptr);
    EXPECT_EQ(hub->getShopScene()->getParent(), hub) << "the recharge screen shows";
    EXPECT_EQ(packs(), nullptr);

    // A second opening after the first screen has closed. Its state is never answered, which shows
    // that the close button does not wait for one.
    open();
    tap(find(packs()->getPanel(), "Button_guanbi"));
    stepFrames(1);
    EXPECT_EQ(packs(), nullptr);
}

}  // namespace
