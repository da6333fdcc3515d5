// The slot machine as a player uses it: the labels, the refusals before a play, the answer that
// charges the play and credits the prize at once, the reels landing on the prize, and closing.
#include "engine/base/RefPtr.h"
#include "game/shop/ChouZuanShi.h"
#include "tests/shop/shop_fixture.h"

namespace {

// Takes the slot machine from its opening labels through a play to closing. Instead of going over
// the network, a test hands HttpResponseChouZuanShi a body built by answer(). An accepted play
// changes the player's diamonds at that moment, while the reels and the on-screen counter only
// catch up over later frames, so model and display are checked apart. Plays made and diamonds are
// set before the screen is created, as the labels are expected to show them from the start.
class SlotScreen : public ShopFixture {
protected:
    // Status 1 is an accepted play and 0 a refusal, whose message is shown as a bubble. made is
    // the server's count of plays with this one included, and prize is in diamonds.
    static std::string answer(int status, int made, int prize) {
        return R"({"result":{"status":)" + std::to_string(status) + R"(,"chouzuanshi_num":)" + std::to_string(made) +
               R"(,"message":"次数已用完","jiangli":)" + std::to_string(prize) + "}}";
    }
    // Frames until the reels stop (bounded).
    static void untilStopped(const ChouZuanShi* slots) {
        // If the reels never stop, the bound ends the loop and the caller's check of isSpinning
        // fails instead of the test hanging.
        for (int i = 0; i < 20000 && slots->isSpinning(); ++i) stepFrames(1);
    }
};

TEST_F(SlotScreen, LabelsAndRefusalsBeforeAPlay) {
    user().setChouZuanShiNum(5);
    ChouZuanShi* slots = show(ChouZuanShi::create());
    EXPECT_EQ(textOf(slots, "AtlasLabel_xiaohao"), "0");
    EXPECT_EQ(textOf(slots, "AtlasLabel_zuishaokede"), "0");
    EXPECT_EQ(textOf(slots, "AtlasLabel_shengyucishu"), "0");
    EXPECT_FALSE(find(slots, "Image_tishi")->isVisible());
    tap(find(slots, "Button_choujiang"));
    EXPECT_TRUE(called("qiPao " + word("choujiangcishuyongwan")));

    user().setChouZuanShiNum(1);
    user().setZuanShi(5);
    // The new count is read from a fresh screen: with one play made, play 2 is next at 20
    // diamonds, and 5 - 1 = 4 plays are left.
    ChouZuanShi* second = show(ChouZuanShi::create());
    EXPECT_EQ(textOf(second, "AtlasLabel_xiaohao"), "20");
    EXPECT_EQ(textOf(second, "AtlasLabel_zuishaokede"), "20");
    EXPECT_EQ(textOf(second, "AtlasLabel_shengyucishu"), "4");
    tap(find(second, "Button_choujiang"));
    EXPECT_TRUE(called("createLiBao 2 1 0")) << "too few diamonds open the diamond offer";
}

TEST_F(SlotScreen, APlayChargesCreditsAndLandsOnThePrize) {
    user().setChouZuanShiNum(0);
    user().setZuanShi(100);
    ChouZuanShi* slots = show(ChouZuanShi::create());
    // The answer counts one play made, so play 1's cost of 10 is taken: 100 - 10 + 1234 = 1324.
    slots->HttpResponseChouZuanShi(NetState::Success, answer(1, 1, 1234));
    EXPECT_EQ(user().getZuanShi(), 100 - 10 + 1234) << "charged and credited at the answer";
    // The counter starts with the cost already taken but the prize not yet added, 100 - 10 = 90,
    // and counts up from there.
    EXPECT_EQ(textOf(slots, "AtlasLabel_wjzssz01"), "90") << "the counter starts from the old total";
    EXPECT_FALSE(find(slots, "Button_guanbi")->isTouchEnabled()) << "no closing while the reels spin";
    untilStopped(slots);
    ASSERT_FALSE(slots->isSpinning());
    EXPECT_EQ(slots->shownDigits(), (std::array<int, 5>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(find(slots, "Button_guanbi")->isTouchEnabled());
    EXPECT_EQ(textOf(slots, "AtlasLabel_xiaohao"), "20");
    // Closing right after the stop, before the count-up ends, keeps the prize.
    const engine::RefPtr<ChouZuanShi> hold(slots);
    tap(find(slots, "Button_guanbi"));
    EXPECT_EQ(slots->getParent(), nullptr);
    // Frames go on after the removal, so a leftover count-up that still changed the diamonds would
    // show as a total other than 1324.
    stepFrames(120);
    EXPECT_EQ(user().getZuanShi(), 1324);
}

TEST_F(SlotScreen, RefusedAndOddAnswers) {
    user().setZuanShi(100);
    ChouZuanShi* slots = show(ChouZuanShi::create());
    slots->HttpResponseChouZuanShi(NetState::Success, answer(0, 9, 0));
    EXPECT_EQ(user().getChouZuanShiNum(), 5) << "the server's count, clamped";
    EXPECT_TRUE(called("qiPao 次数已用完"));
    EXPECT_EQ(user().getZuanShi(), 100);
    slots->HttpResponseChouZuanShi(NetState::Success, "not json");
    EXPECT_TRUE(called("qiPao " + word("huoqushujushibai")));
    slots->HttpResponseChouZuanShi(NetState::Success, answer(1, 0, 50));
    EXPECT_EQ(user().getChouZuanShiNum(), 0);
    EXPECT_EQ(user().getZuanShi(), 100 - 10 + 50) << "a count of 0 with a play charges play 1";
}

TEST_F(SlotScreen, AFailedOrRefusedPlayLeavesThePlayButtonOn) {
    for (const std::string& body : {std::string("not json"), answer(0, 3, 0)}) {
        // A refusal stores the server's count, so both values are set again for each body and the
        // rounds do not depend on each other.
        user().setChouZuanShiNum(1);
        user().setZuanShi(100);
        ChouZuanShi* slots = show(ChouZuanShi::create());
        engine::ui::Widget* play = find(slots, "Button_choujiang");
        play->setTouchEnabled(false);  // as the tap that sent the play leaves it
        slots->HttpResponseChouZuanShi(NetState::Success, body);
        EXPECT_TRUE(play->isTouchEnabled()) << body;
    }
}

}  // namespace
