// The stamina top-up screen: using and buying stamina packs (credited at the tap, the flying
// icon only shows it), the refill time, the continue button and the ways out.
#include "engine/base/RefPtr.h"
#include "game/offers/TiLiLayer.h"
#include "game/offers/TopUpRules.h"
#include "game/shell/GameTools.h"
#include "tests/offers/OffersFixture.h"

namespace {

// Packs change the player model at the tap and the icon's flight follows, so the tests read
// stamina and packs at once and step frames only where the flight itself matters.
class StaminaTopUp : public OffersFixture {
protected:
    // setGameDaoJuNum takes a change, not a count, so the packs already held are subtracted: with
    // 1 held and 0 wanted it gets -1. Item 5 is the big pack and item 6 the small one.
    TiLiLayer* open(int stamina, int diamonds, int bigPacks, int smallPacks, int buysLeft = 1) {
        setStamina(stamina);
        user().setZuanShi(diamonds);
        user().setGameDaoJuNum(5, bigPacks - user().getGameDaoJuNum(5));
        user().setGameDaoJuNum(6, smallPacks - user().getGameDaoJuNum(6));
        user().setPurchasesLeft(topup::kBigPack, buysLeft);
        m_screen = show(TiLiLayer::create());
        return m_screen.get();
    }
    void setStamina(int s) {
        Stamina stamina;
        stamina.tili = s;
        // The stamina record is replaced as a whole, so this value is carried over from the model
        // and not reset.
        stamina.tiliBuZu = user().getTiLiBuZu();
        user().setStamina(stamina);
    }
    // Each pack size has its own panel; searching from there keeps the two apart where they share
    // widget names.
    engine::ui::Widget* big(const std::string& name) { return w(w(m_screen.get(), "Image_tljm02"), name); }
    engine::ui::Widget* small(const std::string& name) { return w(w(m_screen.get(), "Image_tljm01"), name); }

    engine::RefPtr<TiLiLayer> m_screen;
};

TEST_F(StaminaTopUp, ABigPackCostsThirtyDiamondsAndNeedsAPurchaseLeft) {
    struct Case {
        const char* why;
        int diamonds, left;
        std::string call;
        int diamondsAfter, packsAfter, leftAfter;
    };
    // The first row goes 30 - 30 = 0 diamonds, 0 + 1 packs and 1 - 1 purchases left. The other two
    // rows change nothing and differ only in which condition stops the purchase.
    const Case cases[] = {
        {"exactly 30 diamonds buy one", 30, 1, bubbleOf("goumaichenggong"), 0, 1, 0},
        {"29 diamonds open the diamond offer", 29, 1, "createLiBao 2 1 0", 29, 0, 1},
        {"none left today", 100, 0, bubbleOf("goumaicishudashangxian"), 100, 0, 0},
    };
    for (const Case& c : cases) {
        TiLiLayer* screen = open(10, c.diamonds, 0, 0, c.left);
        tap(big("Button_tlgm01"));
        EXPECT_EQ(takeCalls(), std::vector<std::string>{c.call}) << c.why;
        EXPECT_EQ(user().getZuanShi(), c.diamondsAfter) << c.why;
        EXPECT_EQ(user().getGameDaoJuNum(5), c.packsAfter) << c.why;
        EXPECT_EQ(store().getInt("djgmsxid_5", -1), c.leftAfter) << c.why;
        EXPECT_EQ(labelText(big("AtlasLabel_tlsl01")), std::to_string(c.packsAfter)) << c.why;
        screen->removeFromParent();
    }
}

TEST_F(StaminaTopUp, ASmallPackAtFullStaminaTakesNothing) {
    // 30 is the cap, so stamina counts as full and the two small packs must stay.
    open(30, 0, 0, 2);
    tap(small("Button_tlsyx"));
    EXPECT_EQ(takeCalls(), std::vector<std::string>{bubbleOf("tiliyiman")});
    EXPECT_EQ(user().getGameDaoJuNum(6), 2);
    EXPECT_EQ(user().getTiLi(), 30);
}

TEST_F(StaminaTopUp, APackIsCreditedAtTheTapSoClosingDuringTheFlightLosesNothing) {
    open(10, 0, 1, 0);
    tap(big("Button_tlsyd"));
    // 10 + 30 = 40: a pack may carry stamina above the cap of 30, and nothing is cut off.
    EXPECT_EQ(user().getTiLi(), 40);
    EXPECT_EQ(user().getGameDaoJuNum(5), 0);
    EXPECT_EQ(labelText(big("AtlasLabel_tlsl01")), "0");
    EXPECT_TRUE(m_screen->isFlying());
    // The icon is still in the air. Closing now may end the flight but not the credit, which was
    // made at the tap.
    tap(w(m_screen.get(), "Button_guanbi"));
    EXPECT_EQ(m_screen->getParent(), nullptr);
    EXPECT_EQ(user().getTiLi(), 40);
}

TEST_F(StaminaTopUp, ASecondBigPackAtTwentyNineIsNotTakenOnceTheFirstFilledStamina) {
    // 29 is just below the cap, so the first pack is accepted and gives 29 + 30 = 59; from there
    // the second has to be refused.
    open(29, 0, 2, 0);
    tap(big("Button_tlsyd"));
    EXPECT_EQ(user().getTiLi(), 59);
    // The icon has to land first. While it flies a use tap is ignored, and the test would not
    // reach the check for full stamina.
    stepFrames(30);
    EXPECT_FALSE(m_screen->isFlying());
    takeCalls();
    tap(big("Button_tlsyd"));
    EXPECT_EQ(takeCalls(), std::vector<std::string>{bubbleOf("tiliyiman")});
    EXPECT_EQ(user().getGameDaoJuNum(5), 1);
    EXPECT_EQ(user().getTiLi(), 59);
}

TEST_F(StaminaTopUp, UseTapsWaitWhileAnIconFliesThenWorkAgain) {
    open(10, 0, 0, 3);
    tap(small("Button_tlsyx"));
    // This tap falls into the flight and does nothing: stamina is 10 + 1 = 11 and not 12, and 2 of
    // the 3 packs remain.
    tap(small("Button_tlsyx"));
    EXPECT_EQ(user().getTiLi(), 11);
    EXPECT_EQ(user().getGameDaoJuNum(6), 2);
    // Counted while the icon is a child of the screen, so the landing must lower the number by
    // exactly one.
    const std::size_t onScreen = m_screen->getChildrenCount();
    stepFrames(20);
    EXPECT_EQ(m_screen->getChildrenCount(), onScreen - 1) << "the icon removes itself on landing";
    tap(small("Button_tlsyx"));
    EXPECT_EQ(user().getTiLi(), 12);
    EXPECT_EQ(user().getGameDaoJuNum(6), 1);
}

TEST_F(StaminaTopUp, TheRefillTimeShowsOnceTheStaminaTickRan) {
    TiLiLayer* screen = open(25, 0, 0, 0);
    EXPECT_EQ(textOf(screen, "Label_tlhfsj01"), "") << "before the stamina tick saw stamina below the cap";
    // Stands in for the stamina tick, which does not run with the recording hub. With 100 already
    // passed, the label shows 2900, the rest of 3000.
    hub.isJiaTili = 1;
    hub.jiaTiliTime = 100;
    stepFrames(1);
    EXPECT_EQ(textOf(screen, "Label_tlhfsj01"), words::fill(words::text("huifutili"), {GameTools::intToTime(2900)}));
    EXPECT_EQ(textOf(screen, "AtlasLabel_tidqzi"), "25:30");
    // At the cap there is nothing to wait for, so the words for full stamina replace the time.
    setStamina(30);
    stepFrames(1);
    EXPECT_EQ(textOf(screen, "Label_tlhfsj01"), words::text("tiliyiman"));
}

TEST_F(StaminaTopUp, ContinueNeedsFiveStaminaAndReopensTheLevelDescriptionUnderTheDialogHost) {
    // One below the 5 needed to continue, so the button is disabled and grey; the fifth point must
    // enable it on the next frame.
    TiLiLayer* screen = open(4, 0, 0, 0);
    auto* next = w(screen, "Button_tljx01");
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(next->getColor(), (engine::Color3B{100, 100, 100}));
    setStamina(5);
    stepFrames(1);
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(next->getColor(), (engine::Color3B{255, 255, 255}));
    user().setDangQianGuan(7);
    // With this set, continuing closes the screen and asks the hub for the description of level 7,
    // the current level set above.
    hub.pauseShown = true;
    tap(next);
    EXPECT_EQ(m_screen->getParent(), nullptr);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"toGameShuoMing 7"});
}

TEST_F(StaminaTopUp, ClosingOverTheMapOpensNothingAndFreeStaminaLeadsToTheMailsTab) {
    TiLiLayer* screen = open(10, 0, 0, 0);
    tap(small("Button_mfhd01"));
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"toEmailLayer 2"});
    // Asking for the mail leaves this screen in the scene, so it is still there when the player
    // returns.
    EXPECT_EQ(screen->getParent(), scene());
    tap(w(screen, "Button_guanbi"));
    EXPECT_EQ(m_screen->getParent(), nullptr);
    // pauseShown was not set here, so closing the screen must ask the hub for nothing.
    EXPECT_TRUE(takeCalls().empty());
}

}  // namespace
