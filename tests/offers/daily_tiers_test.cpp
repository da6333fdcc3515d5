// The daily recharge tiers: each tier's cell from the player's tiers, the claim of a claimable
// tier (one at a time), the recharge screen for a tier not reached, and the claim's answers.
#include "engine/base/RefPtr.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/ScrollView.h"
#include "game/offers/EverydayPay.h"
#include "tests/offers/RechargeFixture.h"

namespace {

// Shows the recharge tiers in chosen states, taps their buttons and follows the claim to its
// answer. In the player model 0 means not reached, 1 claimable and 2 claimed; a tap leads to the
// recharge screen, a request to this path, or nothing. The fixture holds the request, so a test
// can tap again while the claim is pending. The answer carries new states for all three tiers,
// which go into the player model, while the cells are looked up afresh whenever a test reads them.
constexpr const char* kClaim = "user/email_jiangli.lua";

class DailyTiers : public RechargeFixture {
protected:
    // Stores the states from tier 1 on, before the screen is created. The member keeps the screen
    // alive after it closes itself.
    EverydayPay* open(std::initializer_list<int> states) {
        int i = 0;
        for (const int s : states) user().setEverydayPayState(i++, s);
        m_tiers = EverydayPay::create();
        return show(m_tiers.get());
    }
    // The cells of the tiers, top first.
    std::vector<engine::ui::Widget*> cells() const {
        std::vector<engine::ui::Widget*> out;
        auto* list = static_cast<engine::ui::ScrollView*>(w(m_tiers.get(), "ScrollView_mrjl05"));
        // The cells share one name, so a search by name would find just one of them; walking the
        // children collects them all and skips anything else in the list.
        for (engine::Node* child : list->getInnerContainer()->getChildren()) {
            if (child->getName() == "Image_mrc01") out.push_back(static_cast<engine::ui::Widget*>(child));
        }
        return out;
    }
    // Tiers count from 1, cells from 0. The search stays inside the cell because the button's name
    // repeats in the others.
    engine::ui::Widget* button(int tier) const { return w(cells()[static_cast<std::size_t>(tier - 1)], "Button_lingqu"); }
    engine::RefPtr<EverydayPay> m_tiers;
};

TEST_F(DailyTiers, EachTierShowsItsWorthItsStateAndItsRewards) {
    // Gives the player model a recharge answer directly; its everydayPay of 36 is the amount in
    // the screen's label. It comes before open, which then sets the tiers' states itself.
    user().HttpResponsechongzhi(NetState::Success, R"({"result":{"status":1,"paystate_1":1,"everydayPay":36}})");
    EverydayPay* screen = open({1, 2, 0});
    EXPECT_EQ(textOf(screen, "Label_czs01"), "价值36元");
    EXPECT_FALSE(w(screen, "Panel_cktik01")->isVisible());
    const std::vector<engine::ui::Widget*> c = cells();
    ASSERT_EQ(c.size(), 3u);
    // The upper cell has the larger y, so the difference is positive.
    EXPECT_FLOAT_EQ(c[0]->getPosition().y - c[1]->getPosition().y, EverydayPay::kTierSpacing);
    EXPECT_FLOAT_EQ(c[1]->getPosition().y - c[2]->getPosition().y, EverydayPay::kTierSpacing);
    // Only the claimed tier, the second, has a dull button and 0 claims left; the unreached third
    // stays bright because its button still leads to the recharge screen.
    const struct {
        const char* needpay;
        const char* value;
        bool bright;
        const char* left;
    } expected[] = {{"价值6元", "价值60元", true, "今日剩余次数：1"},
                    {"价值30元", "价值300元", false, "今日剩余次数：0"},
                    {"价值98元", "价值980元", true, "今日剩余次数：1"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(textOf(c[i], "Label_czwb02"), expected[i].needpay) << i;
        EXPECT_EQ(textOf(c[i], "Label_czwb04"), expected[i].value) << i;
        EXPECT_EQ(w(c[i], "Button_lingqu")->isBright(), expected[i].bright) << i;
        EXPECT_EQ(textOf(c[i], "Label_sycs01"), expected[i].left) << i;
        EXPECT_EQ(w(c[i], "Button_lingqu")->getTag(), static_cast<int>(i) + 1);
    }
    // Tier 1's pack 5001: 9,3000;1,2;5,1, one icon each, 80 points apart.
    std::vector<engine::ui::Widget*> icons;
    for (engine::Node* child : c[0]->getChildren()) {
        if (child->getName() == "Image_qdg01") icons.push_back(static_cast<engine::ui::Widget*>(child));
    }
    ASSERT_EQ(icons.size(), 3u);
    // The pack's second entry, 1,2, gives the icon tag 1 and the label :2.
    EXPECT_EQ(icons[1]->getTag(), 1);
    // Three icons have two gaps between them, so first and last lie 2 × 80 = 160 points apart.
    EXPECT_FLOAT_EQ(icons[2]->getPosition().x - icons[0]->getPosition().x, 2 * EverydayPay::kIconSpacing);
    EXPECT_EQ(textOf(icons[1], "AtlasLabel_hdcs01"), ":2");
    EXPECT_EQ(static_cast<engine::ui::ImageView*>(w(icons[0], "Image_hdc01"))->getTexture().getName(), "richong/hds9.png");
    EXPECT_FALSE(w(icons[0], "Image_vipf01")->isVisible());
    tap(icons[1]);
    EXPECT_TRUE(w(screen, "Panel_cktik01")->isVisible());
    EXPECT_EQ(textOf(screen, "Label_tsxx01"), "一键上菜");
}

TEST_F(DailyTiers, ATierNotReachedLeadsToTheRechargeScreenAndAClaimedOneDoesNothing) {
    open({0, 2, 0});
    // The claimed tier has to be tapped first, since the tap on the unreached one closes the
    // screen.
    tap(button(2));
    EXPECT_TRUE(sentTo(kClaim).empty());
    tap(button(1));
    EXPECT_EQ(takeShown(), std::vector<std::string>{"toShop"});
    EXPECT_EQ(m_tiers->getParent(), nullptr);
    EXPECT_TRUE(sentTo(kClaim).empty());
}

TEST_F(DailyTiers, AClaimSendsTheTiersPackOnceUntilItsAnswer) {
    open({1, 1, 0});
    tap(button(2));
    tap(button(2));
    // Tier 1 is claimable too, so only the pending claim for tier 2 can hold this tap back.
    tap(button(1));
    ASSERT_EQ(sentTo(kClaim).size(), 1u) << "one claim at a time";
    EXPECT_TRUE(bodyTo(kClaim).ends_with("pid=5002&paystate=2")) << bodyTo(kClaim);
    EXPECT_TRUE(m_tiers->isClaimPending());
    takeCalls();
    answerLast(kClaim, R"({"result":{"status":1,"message":"礼包已发送到邮箱","paystate_1":1,"paystate_2":2,"paystate_3":0}})");
    EXPECT_EQ(takeShown(), std::vector<std::string>{"qiPao 礼包已发送到邮箱"});
    EXPECT_FALSE(button(2)->isBright());
    EXPECT_EQ(textOf(cells()[1], "Label_sycs01"), "今日剩余次数：0");
    // The model counts tiers from 0, so index 1 is tier 2.
    EXPECT_EQ(user().getmrczzt(1), 2);
    EXPECT_TRUE(user().getIsEmail());
    tap(button(1));
    EXPECT_EQ(sentTo(kClaim).size(), 2u) << "the next claim after the answer";
}

TEST_F(DailyTiers, TheAnswersStatesHoldWhateverItsStatusAndAFailureKeepsThem) {
    open({1, 0, 0});
    tap(button(1));
    takeCalls();
    answerLast(kClaim, R"({"result":{"status":0,"message":"这个档位现在不能领取","paystate_1":2,"paystate_2":1,"paystate_3":0}})");
    EXPECT_EQ(user().getmrczzt(0), 2);
    EXPECT_EQ(user().getmrczzt(1), 1);
    EXPECT_TRUE(takeShown().empty());
    // The model already says 2 for this tier, but a refused claim does not redraw its cell.
    EXPECT_TRUE(button(1)->isBright()) << "a refused claim leaves the button";
    EXPECT_FALSE(user().getIsEmail());

    // The refused answer raised tier 2 from 0 to 1, so this tap sends a claim instead of opening
    // the recharge screen.
    tap(button(2));
    failLast(kClaim);
    EXPECT_EQ(takeShown(), std::vector<std::string>{bubbleOf("huoqushujushibai")});
    EXPECT_EQ(user().getmrczzt(1), 1);
    // A failure has to release the claim as an answer does, or no tier could be claimed until the
    // screen is opened again.
    EXPECT_FALSE(m_tiers->isClaimPending());
}

TEST_F(DailyTiers, CloseRemovesTheScreen) {
    open({0, 0, 0});
    tap(w(m_tiers.get(), "Button_guanbi"));
    EXPECT_EQ(m_tiers->getParent(), nullptr);
}

}  // namespace
