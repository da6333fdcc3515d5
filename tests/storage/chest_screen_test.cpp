// The chest screen on the hub: the free flags and the special marker follow the server's
// values, a paid draw lowers the day's count as it asks and charges only an accepted answer,
// the answer credits the drawn prizes at once (closing never loses them), claiming credits
// nothing more, doubling charges and credits one more copy once, and the lucky card holds the
// ten-draw's flight until it is closed.
#include "engine/ui/widgets/Text.h"
#include "game/offers/ShouChongLiBaoLayer.h"
#include "game/shell/UserData.h"
#include "game/storage/BaoXiang.h"
#include "tests/storage/StorageFixture.h"

namespace {

// Plays the chest screen through its own widgets and checks the player model, the bubbles and the
// requests that result. The fixture pins the clock, the day's count and the diamonds, open()
// brings the screen up on the hub, and a tap sends a request to kDraw. answerOf builds the reply
// that answerLast feeds back, while failLast stands for a lost one. A reply changes the model at
// once but the flights take frames, so balances are checked right after the answer and the claim
// or double buttons only after stepping frames.
constexpr const char* kDraw = "caipu/mianfeichoujiang.lua";

class ChestScreen : public StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        user().setGuanKaTh(10);
        // The free times set below lie 1000000 seconds ahead of this clock, so a tap asks for a
        // paid draw unless a case changes the state first.
        user().setNow(1000000);
        // No free draw until the server says so.
        user().setChouJiangState(0, 2000000, 2000000, 0);
        user().setChouJiangCiShu(30);
        // Covers a single draw (16 or 68) or one ten-draw (650). A ten-draw followed by its
        // doubling costs 650 + 500 = 1150, so the lucky card case sets 2000.
        user().setZuanShi(1000);
    }
    // Goes through the navigation hub as the game does, then finds the screen by name. The result
    // is null when the screen did not open.
    BaoXiang* open() {
        NavigationHub::current()->toBaoXiang();
        stepFrames(2);
        return dynamic_cast<BaoXiang*>(hub->getChildByName(BaoXiang::kName));
    }
    // Builds a draw's reply. ids is the comma-separated prize list put into the JSON array as it
    // stands, and caozuo should repeat the operation the request asked for. The free times are
    // again 2000000, so a reply does not announce a new free draw.
    static std::string answerOf(int caozuo, int status, const std::string& ids, const std::string& message = "ok",
                                int zscjcs = 0) {
        // One more than the commas: "31,3,0" gives 3. An empty list has no comma either, so it
        // needs its own case to give 0 and not 1.
        const int count = ids.empty() ? 0 : static_cast<int>(std::count(ids.begin(), ids.end(), ',')) + 1;
        return R"({"result":{"status":)" + std::to_string(status) + R"(,"message":")" + message +
               R"(","time":1000000,"sccjcs":0,"sccjtime":2000000,"zscjtime":2000000,"zscjcs":)" + std::to_string(zscjcs) +
               R"(,"lengthID":)" + std::to_string(count) + R"(,"prizeID_table":[)" + ids + R"(],"caozuo":)" +
               std::to_string(caozuo) + "}}";
    }
    // A widget that does not exist counts as not shown, so a check for false needs a separate
    // check that the name exists where that matters.
    static bool shown(engine::Node* root, const std::string& name) {
        engine::Node* node = engine::ui::seekWidgetByName(root, name);
        return node && node->isVisible();
    }
    // Reads the amount from the prize table, so the expected coins follow the table when its
    // numbers change.
    static int coinsOf(int prizeRow) {
        return Singleton<SXmlManage>::getInstance()->createXml("xml/prize.xml").getIntFoyID(prizeRow, "amount", 0);
    }
};

TEST_F(ChestScreen, ThePrizeSpotsOnlyMarkPlacesAndStayHidden) {
    BaoXiang* chests = open();
    ASSERT_NE(chests, nullptr);
    std::vector<std::string> spots;
    // The two groups are numbered differently, 1 to 5 and 0 to 11, which makes 17 names.
    for (int i = 1; i <= 5; ++i) spots.push_back("Image_shicaizb" + std::to_string(i));
    for (int i = 0; i <= 11; ++i) spots.push_back("Image_sljp_" + std::to_string(i));
    for (const std::string& name : spots) {
        ASSERT_NE(engine::ui::seekWidgetByName(chests, name), nullptr) << name;
        EXPECT_FALSE(shown(chests, name)) << name;
    }
    // A draw still lays its prizes out on those spots.
    tapNamed(chests, "Button_bxc02");
    tapNamed(chests, "Button_kaiyici");
    answerLast(kDraw, answerOf(4, 1, "3"));
    // At 60 frames a second this is 1.5 s, enough for a single draw's flight to end and its claim
    // button to appear.
    stepFrames(90);
    EXPECT_TRUE(shown(chests, "Button_dclingqu"));
    for (const std::string& name : spots) EXPECT_FALSE(shown(chests, name)) << name;
}

TEST_F(ChestScreen, FreeFlagsAndTheMarkerFollowTheServersValues) {
    BaoXiang* chests = open();
    ASSERT_NE(chests, nullptr);
    EXPECT_EQ(chests->getLocalZOrder(), 5);
    EXPECT_FALSE(chests->isFreeShiCai());
    EXPECT_FALSE(chests->isFreeZhuangShi());
    // The two times are 10 and 5 seconds ahead of the fixture's clock of 1000000, so both draws
    // are still closed here.
    user().setChouJiangState(2, 1000010, 1000005, 19);
    stepFrames(1);
    EXPECT_FALSE(chests->isFreeShiCai());
    EXPECT_TRUE(shown(chests, "Image_zsw01_0")) << "19 draws: the next is the special one";
    EXPECT_FALSE(shown(chests, "Image_zsw01"));
    stepFrames(6 * 60);  // the hub's clock is not running; the model's clock is moved instead
    // Equal to the later of the two times: a draw is free from that very second, not from the one
    // after.
    user().setNow(1000010);
    stepFrames(1);
    EXPECT_TRUE(chests->isFreeShiCai()) << "a countdown reaching its time opens the draw without a request";
    EXPECT_TRUE(chests->isFreeZhuangShi());
    // The marker came up at 19 draws, so 13 leave 19 - 13 = 6, the number the label shows below.
    user().setChouJiangState(2, 0, 0, 13);
    stepFrames(1);
    EXPECT_FALSE(shown(chests, "Image_zsw01_0"));
    auto* left = engine::ui::seekWidgetByName(chests, "AtlasLabel_zkcs01");
    EXPECT_EQ(dynamic_cast<engine::ui::TextAtlas*>(left)->getString(), "6");
}

TEST_F(ChestScreen, PaidDrawGatesAndAFailedRequest) {
    BaoXiang* chests = open();
    // One diamond short of the 16 that a single ingredient draw costs.
    user().setZuanShi(15);
    tapNamed(chests, "Button_bxc01");
    const auto* offer = dynamic_cast<const ShouChongLiBaoLayer*>(hub->getChildByName(ShouChongLiBaoLayer::kName));
    ASSERT_NE(offer, nullptr) << "too few diamonds open the shortage offer";
    EXPECT_EQ(offer->getIndex(), 2) << "the diamond offer";
    hub->removeLiBao();
    stepFrames(61);  // the offer's bubble came first: one bubble a second
    EXPECT_TRUE(requestsTo(kDraw).empty());
    user().setZuanShi(1000);
    // Diamonds are plentiful again, so only the day's count can stop this tap.
    user().setChouJiangCiShu(0);
    tapNamed(chests, "Button_bxc01");
    EXPECT_EQ(bubbles().back(), "今日开宝箱次数已达上限");
    EXPECT_TRUE(requestsTo(kDraw).empty());

    // Fewer than a ten-draw takes. The request still leaves, and the count ends at 0 instead of
    // going negative.
    user().setChouJiangCiShu(5);
    stepFrames(70);  // one bubble a second
    tapNamed(chests, "Button_bxc02");
    tapNamed(chests, "Button_kaishici");
    EXPECT_EQ(lastBody(kDraw), "userID=42&caozuo=5");
    EXPECT_EQ(user().getChouJiangCiShu(), 0) << "lowered as the request leaves";
    // The fallback of -1 tells a stored 0 apart from a value that was never written.
    EXPECT_EQ(store().getInt("choujiancishuxianzhi", -1), 0);
    failLast(kDraw);
    EXPECT_EQ(user().getChouJiangCiShu(), 0) << "not given back";
    EXPECT_EQ(user().getZuanShi(), 1000) << "nothing charged";
    EXPECT_EQ(bubbles().back(), "获取数据失败");
}

TEST_F(ChestScreen, APaidIngredientDrawCreditsAtTheAnswerAndDoublingAddsOneCopy) {
    BaoXiang* chests = open();
    // Coins are read before the refused draw too, so the sum after the accepted one also shows
    // that the refusal credited nothing, although its reply lists prize 31.
    const int coins = user().getJinBi();
    const int stock3 = user().getCailiaoData()[3].num;
    tapNamed(chests, "Button_bxc01");
    EXPECT_EQ(lastBody(kDraw), "userID=42&caozuo=3");
    answerLast(kDraw, answerOf(3, 0, "31"));
    EXPECT_EQ(user().getZuanShi(), 1000) << "a refused paid draw charges nothing";
    EXPECT_FALSE(shown(chests, "Panel_zedang0"));

    tapNamed(chests, "Button_bxc01");
    // Prize 31 pays coins and prize 3 adds two of ingredient 3. The id 0 at the end adds to
    // neither.
    answerLast(kDraw, answerOf(3, 1, "31,3,0"));
    EXPECT_EQ(user().getZuanShi(), 1000 - 16);
    EXPECT_EQ(user().getJinBi(), coins + coinsOf(31)) << "credited with the answer";
    EXPECT_EQ(user().getCailiaoData()[3].num, stock3 + 2);
    EXPECT_TRUE(shown(chests, "Panel_zedang0"));
    stepFrames(90);
    ASSERT_TRUE(shown(chests, "Button_scfanbei"));
    tapNamed(chests, "Button_scfanbei");
    // Doubling this draw costs 8, half its price, and adds one more copy of each prize: the stock
    // goes from +2 to +4.
    EXPECT_EQ(user().getZuanShi(), 1000 - 16 - 8);
    EXPECT_EQ(user().getJinBi(), coins + 2 * coinsOf(31)) << "doubled";
    EXPECT_EQ(user().getCailiaoData()[3].num, stock3 + 4);
    stepFrames(3 * 60);
    EXPECT_FALSE(shown(chests, "Panel_zedang0"));
    EXPECT_EQ(user().getJinBi(), coins + 2 * coinsOf(31)) << "nothing more afterwards";
}

TEST_F(ChestScreen, ClosingBeforeTheClaimKeepsTheDecorationAndClaimingAddsNothing) {
    BaoXiang* chests = open();
    tapNamed(chests, "Button_bxc02");
    tapNamed(chests, "Button_kaiyici");
    // Prize 13 grants decoration 2001 for 3 days, 3 * 86400 = 259200 seconds.
    answerLast(kDraw, answerOf(4, 1, "13"));
    EXPECT_EQ(user().getZuanShi(), 1000 - 68);
    ASSERT_NE(user().getZhuangShiData(2001), nullptr);
    EXPECT_EQ(user().getZhuangShiData(2001)->shengyuTime, 259200) << "3 days, granted with the answer";
    stepFrames(90);
    ASSERT_TRUE(shown(chests, "Button_dclingqu"));
    tapNamed(chests, "Button_dclingqu");
    // The second tap shows that a repeated claim adds no time either.
    tapNamed(chests, "Button_dclingqu");
    EXPECT_EQ(user().getZhuangShiData(2001)->shengyuTime, 259200) << "a claim credits nothing more";
    stepFrames(2 * 60);
    EXPECT_FALSE(shown(chests, "Panel_zedang1"));
}

TEST_F(ChestScreen, AFreeDrawOpensOnStatusOneAndARefusalOnlyBubbles) {
    // Set before the screen opens. With a free draw due, the same button asks for operation 1
    // where it otherwise asks for the paid operation 3.
    user().setChouJiangState(1, 0, 0, 0);
    BaoXiang* chests = open();
    tapNamed(chests, "Button_bxc01");
    EXPECT_EQ(lastBody(kDraw), "userID=42&caozuo=1");
    EXPECT_EQ(user().getChouJiangCiShu(), 30) << "a free draw leaves the day's count";
    answerLast(kDraw, answerOf(1, 0, "", "免费时间未到"));
    EXPECT_EQ(bubbles().back(), "免费时间未到");
    EXPECT_FALSE(shown(chests, "Panel_zedang0"));
    // The refusal's reply carried free times of 2000000, so the free state is set again for the
    // second attempt.
    user().setChouJiangState(1, 0, 0, 0);
    stepFrames(70);
    tapNamed(chests, "Button_bxc01");
    answerLast(kDraw, answerOf(1, 1, "3", "any text"));
    EXPECT_TRUE(shown(chests, "Panel_zedang0")) << "status 1 opens whatever the text";
    EXPECT_EQ(user().getZuanShi(), 1000);
}

TEST_F(ChestScreen, TheLuckyCardHoldsTheTenDrawUntilClosed) {
    user().setZuanShi(2000);
    BaoXiang* chests = open();
    tapNamed(chests, "Button_bxc02");
    tapNamed(chests, "Button_kaishici");
    // Eleven prizes for one ten-draw. The lucky one is third in the list, id 30; id 3 itself is
    // not in it.
    answerLast(kDraw, answerOf(5, 1, "1,2,30,4,5,6,7,8,9,10,11"));
    EXPECT_EQ(user().getZuanShi(), 2000 - 650);
    EXPECT_EQ(chests->getPrizeIds().size(), 11u);
    // The flight stops at the lucky card, so even after 3 s the claim button has not appeared.
    stepFrames(3 * 60);
    EXPECT_TRUE(shown(chests, "Panel_xyprize")) << "prize 3 is lucky";
    EXPECT_FALSE(shown(chests, "Button_sllingqu"));
    tapNamed(chests, "Panel_xyprize");
    EXPECT_TRUE(shown(chests, "Panel_xyprize")) << "not closable while it spins";
    stepFrames(2 * 60);
    tapNamed(chests, "Panel_xyprize");
    // Time for the rest of the prizes to fly once the card is closed.
    stepFrames(8 * 60);
    EXPECT_FALSE(shown(chests, "Panel_xyprize"));
    ASSERT_TRUE(shown(chests, "Button_slfanbei")) << "all 11 flown";
    // Read after the draw was paid, so the difference below is the doubling price alone, and the
    // second tap must leave it unchanged.
    const int diamonds = user().getZuanShi();
    tapNamed(chests, "Button_slfanbei");
    EXPECT_EQ(user().getZuanShi(), diamonds - 500);
    tapNamed(chests, "Button_slfanbei");
    EXPECT_EQ(user().getZuanShi(), diamonds - 500) << "doubled once";
}

}  // namespace
