// The blessing tree as a player uses it: the stage shown every frame, planting with too few and
// with enough seeds (those not uploaded yet going up first), one request at a time, the answers (what they set, what a missing member
// leaves alone, a failure, an unknown message), the harvest's reward (the server's row, or a
// draw of the random source) and its popup.
#include "engine/services/PercentEncoding.h"
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/ImageView.h"
#include "game/festival/ZhuFuShu.h"
#include "tests/festival/FestivalFixture.h"
#include "tests/support/ScriptedRandom.h"

namespace {

// Planting and harvesting share this path; caozuo tells them apart, 1 to plant and 0 to harvest.
constexpr const char* kPath = "caipu/zhufushu.lua";
constexpr const char* kUpload = "user/updatedata.lua";

class ZhuFuScreen : public FestivalFixture {
protected:
    ZhuFuShu* open() {
        OfferHub* offers = hub;
        offers->toZhuFuShu();
        stepFrames(1);
        return dynamic_cast<ZhuFuShu*>(hub->getChildByName(ZhuFuShu::kName));
    }
    // The tree's one control. Its tag carries the stage: 1 with nothing planted, 0 while growing,
    // 2 when ready.
    static engine::ui::CheckBox* box(ZhuFuShu* tree) { return dynamic_cast<engine::ui::CheckBox*>(find(tree, "CheckBox_zzan01")); }
    // The message is built from the game's own word table, because the screen tells the outcomes
    // apart by comparing that text. The extra members are pasted in right after it, so they must
    // start with a comma; an empty string sends the message alone.
    static std::string answer(const std::string& word, const std::string& extra = R"(,"zhufutime":5000,"time":1200)") {
        return result(R"("status":1,"message":")" + words::text(word) + "\"" + extra);
    }
};

TEST_F(ZhuFuScreen, EachFrameShowsTheTreesStage) {
    user().setNow(1000);
    user().setZhuFuTime(-1);
    // The setter adds to the stock, so passing 12 less the present count lands on exactly 12
    // whatever the loaded player holds.
    user().setGameDaoJuNum(7, 12 - user().getGameDaoJuNum(7));
    ZhuFuShu* tree = open();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->getLocalZOrder(), 5);
    struct Case { int t; int tag; bool bright, ticked, timer, ready; const char* why; };
    // The blessing time is an absolute moment on the game clock, here 1000: 4725 leaves 3725
    // seconds to go, 1000 is due at once, and -1 means nothing is planted.
    const Case cases[] = {
        {-1, 1, true, false, false, false, "nothing planted"},
        {1000 + 3725, 0, false, false, true, false, "growing"},
        {1000, 2, true, true, false, true, "ready"},
    };
    // The model alone is changed and no method of the screen is called; the next frame has to pick
    // the new stage up.
    for (const Case& c : cases) {
        user().setZhuFuTime(c.t);
        stepFrames(1);
        EXPECT_EQ(box(tree)->getTag(), c.tag) << c.why;
        EXPECT_EQ(box(tree)->isBright(), c.bright) << c.why;
        // While the tree grows the box is not bright, and its tick is left out of the check.
        if (c.tag != 0) {
            EXPECT_EQ(box(tree)->isSelected(), c.ticked) << c.why;
        }
        EXPECT_EQ(find(tree, "Image_zzsj01")->isVisible(), c.timer) << c.why;
        EXPECT_EQ(find(tree, "Image_57")->isVisible(), c.ready) << c.why;
    }
    user().setZhuFuTime(1000 + 3725);
    stepFrames(1);
    EXPECT_EQ(textOf(tree, "Label_zzsj02"), UserData::getTime(3725));
    EXPECT_EQ(textOf(tree, "Label_smzzs01"), "12");
}

TEST_F(ZhuFuScreen, PlantingNeedsTenSeedsAndSendsOnce) {
    user().setZhuFuTime(-1);
    // One seed short of the ten needed.
    user().setGameDaoJuNum(7, 9 - user().getGameDaoJuNum(7));
    ZhuFuShu* tree = open();
    tap(box(tree));
    EXPECT_EQ(bubbles(), std::vector<std::string>{words::text("zhongzibuzu")});
    // A tap ticks a check box by itself, so the refusal has to take the tick back.
    EXPECT_FALSE(box(tree)->isSelected());
    EXPECT_TRUE(requestsTo(kPath).empty()) << "nine seeds plant nothing";

    // The seed just got goes up first: the server plants from its copy.
    user().setGameDaoJuNum(7, 1);
    // The first tap starts the upload and the second falls while it is still held; one upload in
    // all is expected.
    tap(box(tree));
    tap(box(tree));
    ASSERT_EQ(requestsTo(kUpload).size(), 1u);
    // The body is sent percent-encoded, so the text searched for is encoded the same way. It holds
    // the whole stock of 10, not the 1 just added.
    EXPECT_NE(lastBody(kUpload).find(engine::percentEncode(R"("daoju":{"7":10})")), std::string::npos) << lastBody(kUpload);
    EXPECT_TRUE(requestsTo(kPath).empty()) << "the plant waits for the upload's answer";
    // The upload's answer releases the waiting plant request. The tap after it meets that request
    // on its way and must add neither a second one nor another upload.
    answerLast(kUpload, result(R"("status":1)"));
    tap(box(tree));
    ASSERT_EQ(requestsTo(kPath).size(), 1u) << "a second tap while the first is on its way sends nothing";
    EXPECT_EQ(requestsTo(kUpload).size(), 1u);
    EXPECT_EQ(lastBody(kPath), "userID=42&caozuo=1");
    EXPECT_TRUE(tree->isRequesting());
    user().setIsEmail(false);
    // The answer, not the tap, takes the ten seeds and sets both times. With 5000 against a clock
    // of 1200 there are 3800 seconds left, so the tree shows as growing.
    answerLast(kPath, answer("zhongzhichenggong"));
    EXPECT_FALSE(tree->isRequesting());
    EXPECT_EQ(user().getGameDaoJuNum(7), 0);
    EXPECT_EQ(user().getZhuFuTime(), 5000);
    EXPECT_EQ(user().getNow(), 1200);
    EXPECT_TRUE(user().getSwitches().isEmail);
    stepFrames(1);
    EXPECT_EQ(box(tree)->getTag(), 0) << "growing now";
}

TEST_F(ZhuFuScreen, AnswersApplyOnlyWhatTheyCarry) {
    user().setNow(1000);
    user().setZhuFuTime(900);
    ZhuFuShu* tree = open();
    const int seeds = user().getGameDaoJuNum(7);
    struct Case { std::string body; int zhuFuTime, now; const char* why; };
    // The cases build on one another: the clock of 1100 from the second must survive the third,
    // whose members have the wrong types. The last shows that times are taken over even when the
    // message is unknown.
    const Case cases[] = {
        {answer("shijianweidao", ""), 900, 1000, "no time and no blessing time: both kept"},
        {answer("chongfucaozuo", R"(,"time":1100)"), 900, 1100, "only the clock"},
        {answer("shijianweidao", R"(,"zhufutime":"soon","time":null)"), 900, 1100, "wrong types are skipped"},
        {result(R"("status":1,"message":"别的消息","zhufutime":4000,"time":1300)"), 4000, 1300, "an unknown message"},
    };
    for (const Case& c : cases) {
        // Each case expects one new bubble, so the gate has to open again first; otherwise the
        // bubble of the case before could hold this one back.
        waitForBubble();
        const std::size_t before = bubbles().size();
        tree->HttpResponseZhuFuShu(NetState::Success, c.body);
        EXPECT_EQ(user().getZhuFuTime(), c.zhuFuTime) << c.why;
        EXPECT_EQ(user().getNow(), c.now) << c.why;
        EXPECT_EQ(bubbles().size(), before + 1) << c.why;
    }
    EXPECT_EQ(user().getGameDaoJuNum(7), seeds) << "no seeds taken without a planting";
    EXPECT_EQ(tree->getRewardPopup(), nullptr) << "no reward without a harvest";

    waitForBubble();
    // A failed request has no body to read, so the player gets a bubble and the clock keeps the
    // 1300 of the last answer.
    tree->HttpResponseZhuFuShu(NetState::Failed, "");
    EXPECT_EQ(bubbles().back(), words::text("huoqushujushibai"));
    EXPECT_EQ(user().getNow(), 1300);
}

TEST_F(ZhuFuScreen, AHarvestCreditsTheServersRowOrADrawAndShowsIt) {
    user().setNow(1000);
    // Due at this very second, which already counts as ready, so the tap harvests.
    user().setZhuFuTime(1000);
    ZhuFuShu* tree = open();
    tap(box(tree));
    EXPECT_EQ(lastBody(kPath), "userID=42&caozuo=0");
    const int coins = user().getJinBi();
    // The jiangliid member names the reward row, so nothing is drawn here; the -1 empties the tree
    // for the next planting.
    answerLast(kPath, answer("shouhuochenggong", R"(,"zhufutime":-1,"time":1001,"jiangliid":9)"));
    EXPECT_EQ(tree->getLastReward().id, 9);
    EXPECT_EQ(user().getJinBi(), coins + 2000) << "row 9 gives 2000 coins";
    EXPECT_EQ(user().getZhuFuTime(), -1);
    ASSERT_NE(tree->getRewardPopup(), nullptr);
    engine::Node* popup = tree->getRewardPopup();
    EXPECT_EQ(textOf(popup, "Label_name"), "金币X2000");
    EXPECT_EQ(dynamic_cast<engine::ui::ImageView*>(find(popup, "Image_tubiao"))->getTexture().getName(), "sddaoju/daoju209.png");
    // One reward fills the first slot; the other two of the popup's layout have to be hidden.
    EXPECT_FALSE(find(popup, "Image_wuping02")->isVisible());
    EXPECT_FALSE(find(popup, "Image_wuping03")->isVisible());
    // The popup grows in, so its scale is read after enough frames for that to end. Closing
    // shrinks it over time as well, hence the second wait before it is expected gone.
    stepFrames(30);
    EXPECT_FLOAT_EQ(find(popup, "Image_12")->getScale(), 1.0f);
    tap(find(popup, "Button_crbb"));
    stepFrames(30);
    EXPECT_EQ(tree->getRewardPopup(), nullptr) << "the popup shrinks away";

    // Without the server's row a draw of the random source picks it: 1 + 10 = 11 lands on row 2
    // (shrimp, ingredient 4).
    const int shrimp = user().getCailiaoData()[4].num;
    {
        // The scripted source lives inside these braces, so it is gone before the loop below makes
        // its own.
        const support::ScriptedRandom random({10});
        tree->fajiangli();
    }
    EXPECT_EQ(tree->getLastReward().id, 2);
    EXPECT_EQ(user().getCailiaoData()[4].num, shrimp + 5);
    // The rows run from 0 to 17, so 18 is the first past the end, and -2 lies below the start.
    // Both fall back to a draw: the scripted 0 gives 1 + 0 = 1, which lands on row 1.
    for (const int row : {18, -2}) {
        const support::ScriptedRandom random({0});
        tree->fajiangli(row);
        EXPECT_EQ(tree->getLastReward().id, 1) << "a row outside the table draws instead: " << row;
    }
}

}  // namespace
