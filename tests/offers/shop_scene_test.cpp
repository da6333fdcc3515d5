// The recharge and VIP screen: what a bought pack credits and reports, the first-purchase
// double's answers, the progress towards the next VIP level, the badges, the VIP pages and the
// gift claims, and its showings.
#include "engine/base/RefPtr.h"
#include "engine/ui/widgets/LoadingBar.h"
#include "engine/ui/widgets/PageView.h"
#include "game/offers/ShopScene.h"
#include "tests/offers/RechargeFixture.h"

namespace {

// Gift claims go to this path as a key and a value. The stored lingquVIP_ states seen in these
// tests are 0 for a level not reached, 1 for claimable and 2 for claimed.
constexpr const char* kClaim = "user/tongbunetdata.lua";

// Purchases are driven through the static addGold, which needs no open screen, and their answers
// are given by hand. The display tests set the VIP experience first and then open the screen.
class RechargeScreen : public RechargeFixture {
protected:
    // The reference in m_shop lets a test close the screen and show the same object again. Opening
    // another one replaces it.
    ShopScene* open() {
        m_shop = ShopScene::create();
        return show(m_shop.get());
    }
    // Pages count from 0 while VIP levels count from 1, so page 0 belongs to VIP 1 and page 2 to
    // VIP 3.
    engine::ui::Widget* page(int i) const {
        auto* pages = static_cast<engine::ui::PageView*>(w(m_shop.get(), "PageView_vipxx01"));
        return pages->getPage(static_cast<std::size_t>(i));
    }
    float percent(const std::string& bar) const {
        return static_cast<engine::ui::LoadingBar*>(w(m_shop.get(), bar))->getPercent();
    }
    // Sets the VIP experience and the level it reaches, as a purchase would.
    void reach(int diamonds) {
        // jileizuanshi adds to the stored total, so the total is cleared first; reach(300) then
        // means exactly 300, whatever an earlier case left behind.
        store().setInt("jileivipzuanshi", 0);
        user().jileizuanshi(diamonds);
    }
    engine::RefPtr<ShopScene> m_shop;
};

TEST_F(RechargeScreen, TheFirstPurchaseMailsTheGiftAndEveryPurchaseReportsTheDay) {
    user().setZuanShi(10);
    // The arguments are the price in yuan, the diamonds of the pack and its bonus. The pack is
    // credited at once, while the bonus or the double waits for the server's answer.
    ShopScene::addGold(30, 300, 30);
    EXPECT_EQ(store().getInt("leijichongzhi", 0), 30);
    EXPECT_TRUE(bodyTo("user/email_jiangli.lua").ends_with("pid=5014")) << bodyTo("user/email_jiangli.lua");
    EXPECT_TRUE(bodyTo("caipu/meiripay2.lua").ends_with("rmb=30")) << "the first recharge counts for the day too";
    EXPECT_TRUE(bodyTo("caipu/shoucishuangbei.lua").ends_with("rmb=30&goldsong=30"));
    EXPECT_TRUE(sentTo("caipu/jieripay.lua").empty()) << "no festival runs";
    // 10 + 300 = 310: the bonus of 30 is not in yet, since the request for the double is still
    // unanswered.
    EXPECT_EQ(user().getZuanShi(), 310);
    EXPECT_EQ(store().getInt("jileivipzuanshi", 0), 300);
    EXPECT_EQ(user().getVIP(), 2);

    // A refusal must leave the mail mark off. The request stays in the held list after an answer,
    // so the next call can answer the same one again, this time with success.
    answerLast("user/email_jiangli.lua", R"({"result":{"status":0,"message":"x"}})");
    EXPECT_FALSE(user().getIsEmail());
    answerLast("user/email_jiangli.lua", R"({"result":{"status":1,"message":"x"}})");
    EXPECT_TRUE(user().getIsEmail());

    // The switches are set as a whole, so they are read, changed in one place and written back;
    // the others keep their values.
    auto switches = user().getSwitches();
    switches.isJieRi = true;
    user().setSwitches(switches);
    // A second pack without a bonus: 310 + 60 = 370 diamonds, and now the festival is reported
    // too.
    ShopScene::addGold(6, 60, 0);
    EXPECT_EQ(store().getInt("leijichongzhi", 0), 30) << "only the first is kept";
    EXPECT_EQ(sentTo("user/email_jiangli.lua").size(), 1u) << "the gift is mailed once";
    // Two requests went to this path by now, and bodyTo gives an empty string unless there is
    // exactly one, so the second is picked by its position.
    ASSERT_EQ(sentTo("caipu/meiripay2.lua").size(), 2u);
    EXPECT_TRUE(held[sentTo("caipu/meiripay2.lua")[1]].request.body.ends_with("rmb=6"));
    EXPECT_TRUE(bodyTo("caipu/jieripay.lua").ends_with("rmb=6"));
    EXPECT_EQ(user().getZuanShi(), 370);
}

TEST_F(RechargeScreen, TheDoublesAnswerPaysTheDoubleTheBonusOrNothing) {
    struct Case {
        const char* why;
        bool fails;
        const char* body;
        int diamonds;  // added
        int doubled;   // the model's value after
    };
    // The columns are the diamonds added by the answer and the value kept in the model. Status 1
    // pays 30 x 10 = 300. Status 0 pays goldsong, 30, but still takes over CZ_shuangbei, 68, when
    // the answer carries it; a refusal without these fields changes neither.
    const Case cases[] = {
        {"status 1 pays CZ_shuangbei x 10", false, R"({"result":{"status":1,"CZ_shuangbei":30,"goldsong":30}})", 300, 30},
        {"status 0 pays the pack's bonus", false, R"({"result":{"status":0,"CZ_shuangbei":68,"goldsong":30}})", 30, 68},
        {"a refusal pays nothing", false, R"({"result":{"status":0,"message":"没有这笔充值的订单"}})", 0, 5},
        {"no status: nothing", false, R"({"result":{"CZ_shuangbei":99,"goldsong":30}})", 0, 5},
        {"a failed request pays nothing", true, "", 0, 5},
        {"a garbled answer pays nothing", false, "{\"result\":", 0, 5},
    };
    for (const Case& c : cases) {
        // A start value found in none of the answers: a 5 afterwards proves that the answer did
        // not touch the model.
        user().setCzShuangBei(5);
        ShopScene::addGold(30, 300, 30);
        // Read after the pack was credited, so its 300 diamonds stay out of the difference and
        // only the answer's payment is measured.
        const int before = user().getZuanShi();
        if (c.fails) {
            // Each round sends one more request to this path, and the helpers take the newest,
            // which belongs to the current case.
            failLast("caipu/shoucishuangbei.lua");
        } else {
            answerLast("caipu/shoucishuangbei.lua", c.body);
        }
        EXPECT_EQ(user().getZuanShi() - before, c.diamonds) << c.why;
        EXPECT_EQ(user().getRewards().czShuangBei, c.doubled) << c.why;
    }
}

TEST_F(RechargeScreen, TheAnswerRefillsTheShownScreensBadges) {
    ShopScene* shop = open();
    engine::ui::Widget* row2 = w(shop, "Image_list_2");  // 30 yuan, bonus 30
    EXPECT_TRUE(w(row2, "Image_35")->isVisible());
    // Before the answer the label promises the first-purchase double, 30 yuan x 10 = 300 diamonds.
    // Once the double is used up it falls back to the pack's ordinary bonus of 30.
    EXPECT_EQ(textOf(row2, "Label_77"), "首充额外赠送300钻石");
    ShopScene::addGold(30, 300, 30);
    // The screen is already open, so the answer has to refill its rows in place.
    answerLast("caipu/shoucishuangbei.lua", R"({"result":{"status":1,"CZ_shuangbei":30,"goldsong":30}})");
    EXPECT_FALSE(w(row2, "Image_35")->isVisible());
    EXPECT_TRUE(w(row2, "Label_77")->isVisible());
    EXPECT_EQ(textOf(row2, "Label_77"), "返利30钻石");
    engine::ui::Widget* row1 = w(shop, "Image_list_1");  // 6 yuan, no bonus
    EXPECT_FALSE(w(row1, "Image_35")->isVisible());
    // A pack without a bonus has nothing to announce once the double is gone, so its label hides
    // together with the badge.
    EXPECT_FALSE(w(row1, "Label_77")->isVisible());
    EXPECT_TRUE(w(shop, "Image_list_6")->isVisible());
    EXPECT_EQ(textOf(w(shop, "Image_list_6"), "AtlasLabel_shangdiancz01"), "648");
}

TEST_F(RechargeScreen, ProgressShowsTheNextLevelsThreshold) {
    struct Case {
        const char* why;
        int diamonds;  // VIP experience
        const char* next;
        const char* counter;
        const char* missing;
        float percent;
        bool words;  // "Image_jileiwenzi"
    };
    // Missing is the threshold less the experience: 60 - 30 = 30 at 50 per cent. At the top level
    // the experience is cut to the threshold, so 9999 still reads 8000:8000 with nothing missing.
    const Case cases[] = {
        {"VIP 0 uses row 1", 30, "1", "30:60", "30", 50, true},
        {"VIP 2 on the way to 3", 500, "3", "500:1000", "500", 50, true},
        {"VIP 5 uses the last row", 8000, "5", "8000:8000", "0", 100, false},
        {"beyond the last threshold: the threshold twice", 9999, "5", "8000:8000", "0", 100, false},
    };
    for (const Case& c : cases) {
        // The experience is set before the screen opens, so the checks read what it fills in when
        // it is first shown.
        reach(c.diamonds);
        ShopScene* shop = open();
        EXPECT_EQ(textOf(shop, "Label_viptequlb"), c.next) << c.why;
        EXPECT_EQ(textOf(shop, "AtlasLabel_czz01"), c.counter) << c.why;
        EXPECT_EQ(textOf(shop, "Label_zgm01"), c.missing) << c.why;
        EXPECT_FLOAT_EQ(percent("ProgressBar_cz01"), c.percent) << c.why;
        EXPECT_EQ(w(shop, "Image_jileiwenzi")->isVisible(), c.words) << c.why;
        shop->removeFromParent();
    }
}

TEST_F(RechargeScreen, TheNextGiftIsShownAndNamedByItsTip) {
    ShopScene* shop = open();
    engine::ui::Widget* recharge = w(shop, "Panel_chongzhi");
    // The row lists item 9 with 2000 and item 1 with 2. Two entries fill two icons, and the third
    // must hide.
    engine::ui::Widget* first = w(recharge, "Image_dj01");  // row 1: 9,2000;1,2
    EXPECT_EQ(first->getTag(), 9);
    EXPECT_EQ(textOf(first, "AtlasLabel_djs01"), ";2000");
    EXPECT_TRUE(w(recharge, "Image_dj02")->isVisible());
    EXPECT_FALSE(w(recharge, "Image_dj03")->isVisible());
    // The second icon stands for item 1, whose name the tip shows. A tap on the tip's panel closes
    // it again.
    tap(w(recharge, "Image_dj02"));
    EXPECT_TRUE(w(shop, "Panel_cktik01")->isVisible());
    EXPECT_EQ(textOf(shop, "Label_tsxx01"), "一键上菜");
    tap(w(shop, "Panel_cktik01"));
    EXPECT_FALSE(w(shop, "Panel_cktik01")->isVisible());
}

TEST_F(RechargeScreen, AGiftIsClaimedOnceAndALockedOneOffersTheRecharge) {
    reach(300);  // VIP 2: the gifts of levels 1 and 2 can be claimed
    ShopScene* shop = open();
    tap(w(shop, "Button_tequan"));
    EXPECT_EQ(shop->getShownPanel(), ShopScene::kPrivileges);
    EXPECT_EQ(shop->getCurrentPage(), 2) << "the next level's page";
    // Taps land by screen position, so the change of panel gets 30 frames to finish before the
    // turn buttons are tapped.
    stepFrames(30);
    tap(w(shop, "Button_fyy01"));
    // Two turns lead from page 2 back to page 0, the page of VIP 1.
    tap(w(shop, "Button_fyy01"));
    stepFrames(30);
    ASSERT_EQ(shop->getCurrentPage(), 0);
    engine::ui::Widget* claim = w(page(0), "Button_lingqu");
    ASSERT_TRUE(claim->isVisible());
    const int coins = user().getJinBi();
    const int items = user().getGameDaoJuNum(1);
    takeCalls();
    tap(claim);
    // The button hides at the tap, before any answer, so the same gift cannot be asked for twice.
    EXPECT_FALSE(claim->isVisible()) << "no second press";
    EXPECT_EQ(user().getJinBi(), coins) << "nothing before the server's answer";
    ASSERT_FALSE(sentTo(kClaim).empty());
    // The request asks to move the state of level 1 to 2, claimed.
    EXPECT_TRUE(held[sentTo(kClaim).back()].request.body.find("key=lingquVIP_1&value=2") != std::string::npos)
        << held[sentTo(kClaim).back()].request.body;
    answerLast(kClaim, R"({"result":{"status":1}})");
    EXPECT_EQ(store().getInt("lingquVIP_1", 0), 2);
    // The gift of row 1 is credited only now: 2000 of item 9 arrive as coins, and 2 of item 1 go
    // to the player's items.
    EXPECT_EQ(user().getJinBi(), coins + 2000);
    EXPECT_EQ(user().getGameDaoJuNum(1), items + 2);
    EXPECT_EQ(takeShown(), std::vector<std::string>{bubbleOf("lingquchenggong")});
    EXPECT_FALSE(w(page(2), "Button_lingqu")->isVisible()) << "level 3 is not reached";

    tap(w(shop, "Button_fyz01"));
    tap(w(shop, "Button_fyz01"));
    stepFrames(30);
    ASSERT_EQ(shop->getCurrentPage(), 2);
    w(page(2), "Button_lingqu")->setVisible(true);  // a locked gift's button, were it shown
    // Even when its button is tapped, a level that is not reached must not be claimed: the prompt
    // opens and the state stays 0. Confirming the prompt leads to the recharge list.
    tap(w(page(2), "Button_lingqu"));
    EXPECT_TRUE(w(shop, "Panel_czts")->isVisible());
    EXPECT_EQ(store().getInt("lingquVIP_3", 0), 0);
    tap(w(shop, "Button_queding"));
    EXPECT_FALSE(w(shop, "Panel_czts")->isVisible());
    EXPECT_EQ(shop->getShownPanel(), ShopScene::kRechargeList);
}

TEST_F(RechargeScreen, AGiftClaimedOnAnotherDeviceIsMarkedWithoutCreditAndAFailedClaimStaysClaimable) {
    reach(300);
    ShopScene* shop = open();
    tap(w(shop, "Button_tequan"));
    stepFrames(30);
    tap(w(shop, "Button_fyy01"));
    tap(w(shop, "Button_fyy01"));
    stepFrames(30);
    engine::ui::Widget* claim = w(page(0), "Button_lingqu");
    ASSERT_TRUE(claim->isVisible());
    const int coins = user().getJinBi();
    takeCalls();
    // All cases use the same button on one open screen, so the order matters: the first two must
    // leave the gift claimable, and the last one marks it claimed and hides the button for good.
    const struct {
        const char* why;
        bool fails;
        const char* body;
        int state;  // lingquVIP_1 after the answer
        std::string bubble;
    } cases[] = {
        {"no answer", true, "", 1, bubbleOf("huoqushujushibai")},
        {"a refusal that names no claim", false, R"({"result":{"status":0,"message":"x"}})", 1, bubbleOf("huoqushujushibai")},
        {"claimed on another device", false, R"({"result":{"status":0,"message":"已经领取过了","lingquVIP_1":2}})", 2,
         "qiPao 已经领取过了"},
    };
    // The button is hidden by each tap, so finding it visible at the start of a round proves that
    // the failure before brought it back.
    for (const auto& c : cases) {
        ASSERT_TRUE(claim->isVisible()) << c.why;
        tap(claim);
        if (c.fails) {
            failLast(kClaim);
        } else {
            answerLast(kClaim, c.body);
        }
        EXPECT_EQ(store().getInt("lingquVIP_1", 0), c.state) << c.why;
        // State 1 shows the button again for another try; state 2 keeps it hidden, although this
        // device credited nothing.
        EXPECT_EQ(claim->isVisible(), c.state == 1) << c.why;
        EXPECT_EQ(user().getJinBi(), coins) << c.why << ": nothing credited";
        EXPECT_EQ(takeShown(), std::vector<std::string>{c.bubble}) << c.why;
    }
}

TEST_F(RechargeScreen, PagesHideTheirTurnButtonsAtTheEndsAndShowTheirProgress) {
    reach(8000);
    ShopScene* shop = open();
    tap(w(shop, "Button_tequan"));
    stepFrames(30);
    // There is no page beyond the last level, so VIP 5 opens its own page, whereas VIP 2 opens the
    // page of VIP 3.
    EXPECT_EQ(shop->getCurrentPage(), 4) << "VIP 5 opens page 4";
    EXPECT_FALSE(w(shop, "Button_fyz01")->isVisible());
    EXPECT_TRUE(w(shop, "Button_fyy01")->isVisible());
    EXPECT_TRUE(w(shop, "Image_tpy05")->isVisible());
    EXPECT_FALSE(w(shop, "Image_tpy01")->isVisible());
    EXPECT_EQ(textOf(shop, "AtlasLabel_czz02"), "8000:8000");
    EXPECT_EQ(textOf(shop, "Label_ljzs01"), "8000");
    EXPECT_EQ(textOf(page(4), "Label_tiaojian01"), "1.每日可多购买5次道具");
    EXPECT_FALSE(w(page(0), "Label_tiaojian06")->isVisible()) << "VIP 1 has five privileges";
    // No frame is stepped after the call, so the turn buttons and the counter have to follow
    // within toMenu itself.
    shop->toMenu(0);
    EXPECT_FALSE(w(shop, "Button_fyy01")->isVisible());
    // The counter stops at the page's own threshold: with 8000 experience, the page of VIP 1 reads
    // 60:60.
    EXPECT_EQ(textOf(shop, "AtlasLabel_czz02"), "60:60");
}

TEST_F(RechargeScreen, EachShowingGrowsTheFrameAndShowsTheRechargeList) {
    ShopScene* shop = open();
    EXPECT_EQ(ShopScene::shopscene, shop);
    // The close button is missing while the frame grows and appears once it is done, here within
    // 20 frames.
    EXPECT_FALSE(w(shop, "Button_guanbi")->isVisible());
    stepFrames(20);
    ASSERT_TRUE(w(shop, "Button_guanbi")->isVisible());
    // Leaves the screen on the privileges, so that the second showing has something to reset.
    tap(w(shop, "Button_tequan"));
    stepFrames(30);
    tap(w(shop, "Button_guanbi"));
    stepFrames(20);
    EXPECT_EQ(shop->getParent(), nullptr);
    // Taken while the privileges were the last panel shown, so this is where the recharge list was
    // moved to. The next showing must put it somewhere else.
    const engine::Vec2 listHome = w(shop, "Panel_chongzhi")->getPosition();
    // The same object is shown a second time: it starts again from the recharge list, not from the
    // panel it was closed on.
    show(shop);
    EXPECT_EQ(shop->getShownPanel(), ShopScene::kRechargeList);
    EXPECT_LT(w(shop, "Panel_chongzhi")->getPosition().x, w(shop, "Panel_tequan")->getPosition().x);
    EXPECT_NE(w(shop, "Panel_chongzhi")->getPosition(), listHome) << "back in its place at once";
    user().setZuanShi(77);
    stepFrames(1);
    EXPECT_EQ(textOf(shop, "AtlasLabel_wjzssz01"), "77");
    // The fixture's reference goes first, so that leaving the scene drops the last one. The screen
    // then no longer exists, shop must not be used any more, and the static pointer has to be
    // null.
    m_shop = nullptr;
    shop->removeFromParent();
    EXPECT_EQ(ShopScene::shopscene, nullptr);
}

}  // namespace
