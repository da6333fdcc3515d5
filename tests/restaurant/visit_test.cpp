// A visit to a friend's restaurant as a player meets it: the screen waits hidden for the
// friend's restaurant, shows it without timers, counts the cooldown on the server clock, sends a
// steal with the outcome drawn on the device, and opens the steal result, which credits once.
#include <rapidjson/document.h>

#include "engine/services/Random.h"
#include "engine/ui/widgets/Text.h"
#include "game/restaurant/TouCaiData.h"
#include "game/restaurant/TouCaiJieSuan.h"
#include "game/shell/GameTools.h"
#include "game/shell/Words.h"
#include "tests/restaurant/restaurant_fixture.h"

namespace {

// Plays a visit from request to steal result against a client that holds each request until the
// test answers it. Opening the screen sends the visit request; its answer fills in the friend's
// data, the steals left and the cooldown, and only then can a steal be sent. The steal's own
// answer opens a popup as a child of the screen, and that popup credits the player model. Requests
// are counted from the latest visit, so a test can open several visits in turn.
constexpr int kFriend = 4242;
// Serves both as the player's clock and as the answer's nowtime, so cooldowns can be written as
// offsets from it.
constexpr int kNow = 1741600000;

// Gives "?" for a missing node or one that is no text, so a wrong name fails the comparison
// instead of crashing.
std::string textOf(engine::Node* node) {
    auto* t = dynamic_cast<engine::ui::Text*>(node);
    return t ? t->getString() : "?";
}

// A visit answer with the friend's steals left and last steal time.
std::string visitAnswer(int left, int last, const std::string& extra = "") {
    // Only facilities 3 and 14 have levels and only decoration slot 2 is filled; tests rely on
    // everything else reading as empty. A last steal time of 0 means the friend was never stolen
    // from.
    return R"({"result":{"status":1,"gamedata":{"name":"老王","level":21,"touxiang":7,"vip_level":3,)"
           R"("zhuangbei_zhuangshi_2":2004},"users":{"userID":4242},"chuju":{"3":7,"14":2},"toucaicishu":)" +
           std::to_string(left) + R"(,"toucaimiao":)" + std::to_string(last) + R"(,"nowtime":)" + std::to_string(kNow) +
           extra + "}}";
}

class VisitScreen : public RestaurantFixture {
protected:
    void SetUp() override {
        RestaurantFixture::SetUp();
        user().setUserID(77);
        user().setNow(kNow);
    }
    // Opens the visit of the friend; its request is the last one held.
    ShengJi* visit() {
        // Taken before the screen is created, so that index 0 is this visit's own request even
        // when earlier ones are already held.
        before = held.size();
        screen = ShengJi::create();
        screen->init_layer(false, kFriend);
        scene->addChild(screen);
        stepFrames(1);
        return screen;
    }
    // Opens the visit and answers it.
    void visitWith(const std::string& body) {
        visit();
        answerSent(0, body);
    }
    engine::ui::Widget* w(const std::string& name) const { return in(screen, name); }
    // Lets whole seconds pass on the screen's timers.
    void seconds(int n) { stepFrames(60 * n); }
    TouCaiJieSuan* popup() const {
        for (engine::Node* c : screen->getChildren())
            if (auto* p = dynamic_cast<TouCaiJieSuan*>(c)) return p;
        return nullptr;
    }
    // Request n sent since the visit opened (0: the visit's own).
    const support::SilentHttpClient::Held& sent(std::size_t n) const { return held[before + n]; }
    std::size_t sentCount() const { return held.size() - before; }
    void answerSent(std::size_t n, const std::string& body) {
        answer(before + n, body);
        // One frame lets the screen act on the answer before the test looks at it.
        stepFrames(1);
    }
    std::size_t before = 0;
    int cailiao(int id) const { return user().getCailiaoData()[static_cast<std::size_t>(id)].num; }
};

TEST_F(VisitScreen, TheVisitWaitsHiddenThenShowsTheFriendsRestaurantWithoutTimers) {
    // A running upgrade of the player's own on the same facility, to show later that it does not
    // leak into the friend's view.
    user().startShengJi(shengji::kDianCiLu, 0, GameTools::secondNow(), 5);
    visit();
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_NE(sent(0).request.url.find("user/wanjiaData.lua"), std::string::npos);
    // The expected text is exactly 20 characters long; whatever follows it in the body is not
    // compared.
    EXPECT_EQ(sent(0).request.body.substr(0, 20), "my_id=77&userID=4242");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_FALSE(w("Button_qd")->isTouchEnabled());
    EXPECT_FALSE(small(shengji::kDianCiLu, "Image_301")->isTouchEnabled()) << "a friend's facility is only looked at";
    EXPECT_FALSE(screen->isScheduled("updateTime"));

    answerSent(0, visitAnswer(3, 0));
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(textOf(w("Label_wjcdm01")), "老王");
    EXPECT_EQ(textOf(w("Label_id")), "ID:4242");
    EXPECT_EQ(textOf(w("Label_jd")), words::word("jinbu", {"21"}));
    EXPECT_EQ(textOf(w("Label_vipcd03")), "3");
    EXPECT_EQ(textOf(w("Label_tccs")), words::word("shengyutoucaicishu", {"3", "5"}));
    EXPECT_EQ(screen->data(shengji::kDianCiLu).level, 7) << "the friend's level, not the player's";
    EXPECT_EQ(screen->data(14).level, 2);
    // Facility 1 is absent from the answer and so reads as level 0.
    EXPECT_EQ(screen->data(1).level, 0);
    // Slot 2 of the answer belongs to this facility. A filled slot draws the picture at full
    // opacity; an empty one leaves it at 80, as the next test shows.
    EXPECT_EQ(in(screen->facilityPanel(shengji::kDianShi), "Image_tu")->getOpacity(), 255) << "its decoration is on";
    EXPECT_FALSE(large(shengji::kDianCiLu, "Button_djwc01")->isVisible()) << "the player's running upgrade is not shown";
    EXPECT_TRUE(w("Button_qd")->isTouchEnabled());
    EXPECT_TRUE(w("Image_tc01")->isVisible()) << "never stolen here: ready";
    EXPECT_FALSE(w("Label_tcdjs")->isVisible());
    EXPECT_FALSE(small(shengji::kDianCiLu, "Image_301")->isTouchEnabled());
    tap(w("Button_fanhui"));
    EXPECT_TRUE(asked("initShengJiPanel"));
    EXPECT_EQ(screen->getParent(), nullptr);
}

TEST_F(VisitScreen, HostileOrFailedVisitAnswersLeaveAnEmptyScreenOrAreBounded) {
    // Well-formed JSON with unusable values: facility and slot numbers 0 and 15 lie outside the
    // range, and the levels, the decoration, the name and the times have the wrong type. A level
    // of 1.5 counts as none rather than being rounded.
    const std::string hostile =
        R"({"result":{"status":1,"gamedata":{"name":5,"zhuangbei_zhuangshi_0":2001,"zhuangbei_zhuangshi_15":2001,)"
        R"("zhuangbei_zhuangshi_2":"2004"},"chuju":{"0":9,"15":9,"2":"8","4":1.5},"toucaicishu":"2","nowtime":"x"}})";
    for (const std::string& body : {std::string("garbage"), std::string(R"({"result":{"status":0,"message":"不"}})"), hostile}) {
        visitWith(body);
        EXPECT_TRUE(screen->isVisible()) << body;
        for (int id = 1; id <= shengji::kCount; ++id) EXPECT_EQ(screen->data(id).level, 0) << body << " " << id;
        EXPECT_EQ(in(screen->facilityPanel(shengji::kDianShi), "Image_tu")->getOpacity(), 80) << body;
        // Takes the screen away so that the next body is tried on a fresh visit.
        screen->removeFromParent();
    }
    visitWith("garbage");
    // A visit that could not be read still becomes visible, so the player can leave it, but its
    // steal button stays off.
    EXPECT_FALSE(w("Button_qd")->isTouchEnabled()) << "no steal without a visit answer";
    EXPECT_EQ(textOf(w("Label_tccs")), "");
}

TEST_F(VisitScreen, TheCooldownEndsMoreThanThreeHundredSecondsAfterTheLastSteal) {
    // The limit is strict: at exactly 300 seconds the countdown already reads 00:00 but stealing
    // is still closed, and 301 opens it.
    visitWith(visitAnswer(3, kNow - 300));
    EXPECT_FALSE(screen->isStealReady());
    EXPECT_EQ(textOf(w("Label_tcdjs")), "00:00");
    EXPECT_TRUE(w("Label_tcdjs")->isVisible());
    EXPECT_FALSE(w("Image_tc01")->isVisible());
    seconds(1);
    EXPECT_TRUE(screen->isStealReady()) << "one second later";
    EXPECT_TRUE(w("Image_tc01")->isVisible());
    screen->removeFromParent();

    visitWith(visitAnswer(3, kNow - 301));
    EXPECT_TRUE(screen->isStealReady());
    screen->removeFromParent();

    visitWith(visitAnswer(3, kNow - 10));
    // 300 − 10 leaves 290 seconds, which is 04:50; five seconds later 285 gives 04:45.
    EXPECT_EQ(textOf(w("Label_tcdjs")), "04:50");
    seconds(5);
    EXPECT_EQ(textOf(w("Label_tcdjs")), "04:45");
}

TEST_F(VisitScreen, AVipLevelAddsItsStealsToTheCountAndTheLimit) {
    user().setVIPLevel(2);
    visitWith(visitAnswer(3, 0));
    // The same bonus goes on both figures: 3 steals left become 5, and the limit of 5 becomes 7.
    EXPECT_EQ(screen->getStealsLeft(), 5);
    EXPECT_EQ(textOf(w("Label_tccs")), words::word("shengyutoucaicishu", {"5", "7"}));
}

TEST_F(VisitScreen, TheOutcomeIsDrawnOnTheDevice) {
    // Only the last two digits of the draw count: a remainder below 20 gives outcome 1, a failed
    // steal, and the rest give 2. So 119 leaves 19 and fails, while 120 leaves 20 and succeeds.
    const std::pair<long, int> cases[] = {{19, 1}, {20, 2}, {119, 1}, {120, 2}, {0, 1}, {99, 2}};
    for (const auto& [r, outcome] : cases) {
        EXPECT_EQ(toucai::outcome(r, false), outcome) << r;
        EXPECT_EQ(toucai::outcome(r, true), 2) << "during the friends walkthrough " << r;
    }
}

TEST_F(VisitScreen, AStealIsSentCountedAndCooledDownBeforeItsAnswer) {
    visitWith(visitAnswer(1, 0));
    // Set before the tap because the outcome is drawn when the steal is sent: 219 leaves 19, below
    // 20, so the request carries outcome 1.
    engine::Random::setSource([] { return 219L; });
    tap(w("Button_qd"));
    ASSERT_EQ(sentCount(), 2u);
    EXPECT_NE(sent(1).request.url.find("user/toucai.lua"), std::string::npos);
    EXPECT_EQ(sent(1).request.body.substr(0, 38), "userID=77&mubiaoID=4242&toucaijieguo=1");
    // Checked while the request is still unanswered: the count and the cooldown change at sending,
    // so a second tap cannot slip in during the wait.
    EXPECT_EQ(screen->getStealsLeft(), 0);
    EXPECT_FALSE(screen->isStealReady());
    seconds(1);
    EXPECT_EQ(textOf(w("Label_tcdjs")), "04:59");
    EXPECT_EQ(textOf(w("Label_tccs")), words::word("shengyutoucaicishu", {"0", "5"}));

    answerSent(1, R"({"result":{"status":0,"message":"请稍后再试"}})");
    EXPECT_EQ(popup(), nullptr) << "a refused steal shows nothing";
    EXPECT_EQ(screen->getStealsLeft(), 0) << "and is not given back";

    tap(w("Button_qd"));
    // The count is checked before the cooldown. Both block a steal here, and the message is the
    // one for no steals left; once a steal is put back, the cooldown's message shows.
    EXPECT_TRUE(asked("qiPao " + words::text("toucaiyongwan")));
    screen->setStealsLeft(1);
    tap(w("Button_qd"));
    EXPECT_TRUE(asked("qiPao " + words::text("qingshaohouzaishi")));
    EXPECT_EQ(sentCount(), 2u) << "neither sent anything";
}

TEST_F(VisitScreen, DuringTheFriendsWalkthroughEveryStealSucceeds) {
    // Guide registers itself as the current one while it lives, so it has to exist before the
    // steal and last until the end of the test.
    const RunningGuide guide(toucai::kFriendsGuide);
    visitWith(visitAnswer(1, 0));
    // A draw of 0 would fail outside the walkthrough, so outcome 2 can only come from the guide.
    engine::Random::setSource([] { return 0L; });
    tap(w("Button_qd"));
    ASSERT_EQ(sentCount(), 2u);
    EXPECT_EQ(screen->getOutcome(), 2);
    EXPECT_NE(sent(1).request.body.find("toucaijieguo=2"), std::string::npos);
}

TEST_F(VisitScreen, TheStealResultListsTheStolenIngredientsTwoARowAndCreditsThemOnce) {
    visitWith(visitAnswer(3, 0));
    tap(w("Button_qd"));
    // Stocks are noted before the answer, because opening the result already credits them.
    const int before4 = cailiao(4);
    const int before9 = cailiao(9);
    const int before12 = cailiao(12);
    // The two arrays are read in parallel: 6 of ingredient 4, 5 of ingredient 9 and 1 of
    // ingredient 12.
    answerSent(1, R"({"result":{"status":1,"toucai_jieguo":2,"toucai_count":3,"toucai_array1":[4,9,12],)"
              R"("toucai_array2":[6,5,1],"touxiang":7,"usersname":"老王"}})");
    stepFrames(1);
    TouCaiJieSuan* result = popup();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(cailiao(4), before4 + 6);
    EXPECT_EQ(cailiao(9), before9 + 5);
    EXPECT_EQ(cailiao(12), before12 + 1);
    engine::Node* success = in(result, "Panel_qdcg");
    EXPECT_TRUE(success->isVisible());
    EXPECT_FALSE(in(result, "Panel_qdsb")->isVisible());
    EXPECT_EQ(textOf(in(success, "Label_qdxx_1")), words::word("cangkushicaidedao", {"老王"}));
    engine::Node* model = in(success, "Image_wuping01");
    engine::Node* content = model->getParent();
    // The spacing is measured from the layout's sample pictures: the second gives the column step
    // and the third the row step. The expected cells follow from these, so the test survives a
    // changed layout.
    const float dx = in(success, "Image_wuping02")->getPositionX() - model->getPositionX();
    const float dy = model->getPositionY() - in(success, "Image_wuping03")->getPositionY();
    const engine::Node* third = content->getChildByTag(TouCaiJieSuan::kFirstCell + 2);
    ASSERT_NE(third, nullptr);
    EXPECT_FLOAT_EQ(content->getChildByTag(TouCaiJieSuan::kFirstCell + 1)->getPositionX(), model->getPositionX() + dx);
    EXPECT_FLOAT_EQ(third->getPositionX(), model->getPositionX()) << "the third alone at the left of row two";
    EXPECT_FLOAT_EQ(third->getPositionY(), model->getPositionY() - dy);
    EXPECT_EQ(textOf(in(const_cast<engine::Node*>(third), "Label_name")), "香肠X1");
    // The sample picture only lends its position; the visible cells are separate nodes found by
    // tag.
    EXPECT_FALSE(model->isVisible());

    rapidjson::Document again;
    again.Parse(R"({"toucai_jieguo":2,"toucai_count":1,"toucai_array1":[4],"toucai_array2":[6]})");
    // Feeds the same popup a second result with 6 more of ingredient 4; a repeated credit would
    // show as 12 above the starting stock.
    result->initLayer(kFriend, 2, again);
    EXPECT_EQ(cailiao(4), before4 + 6) << "a result is credited once";

    tap(in(success, "Button_crbb"));
    // The popup is given 30 frames to close, as it need not be gone right after the tap.
    stepFrames(30);
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(VisitScreen, AFailedStealAddsOneOfItemSevenAndListsNothing) {
    visitWith(visitAnswer(3, 0));
    tap(w("Button_qd"));
    const int items = user().getGameDaoJuNum(7);
    // Status 1 means the server accepted the request, while toucai_jieguo 1 means the steal
    // failed. Such an answer still opens the popup, unlike a refusal with status 0.
    answerSent(1, R"({"result":{"status":1,"toucai_jieguo":1,"toucai_count":0,"toucai_array1":[],"toucai_array2":[],)"
              R"("touxiang":7,"usersname":"老王"}})");
    stepFrames(1);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(user().getGameDaoJuNum(7), items + 1);
    EXPECT_TRUE(in(popup(), "Panel_qdsb")->isVisible());
    EXPECT_FALSE(in(popup(), "Panel_qdcg")->isVisible());
    EXPECT_EQ(textOf(in(in(popup(), "Panel_qdsb"), "Label_qdxx")), words::word("toucaishibaiwenzi", {"老王"}));
}

TEST(TouCaiAnswer, OnlyPairsBothArraysHoldWithIngredientIdsAndPositiveAmountsAreKept) {
    struct Case {
        const char* json;
        std::vector<std::pair<int, int>> kept;
    };
    // The number of pairs is the smallest of the count and both array lengths. Within that, ids
    // outside 1 to 12 and amounts below 1 are skipped and the rest keep their order: 0 and 13 drop
    // out, leaving 12 and 1. A missing or negative count, or an object in place of an array,
    // yields nothing.
    const Case cases[] = {
        {R"({"toucai_count":5,"toucai_array1":[3,4],"toucai_array2":[1,2,3]})", {{3, 1}, {4, 2}}},
        {R"({"toucai_count":2,"toucai_array1":[3,4,5],"toucai_array2":[1,2,3]})", {{3, 1}, {4, 2}}},
        {R"({"toucai_count":4,"toucai_array1":[0,13,12,1],"toucai_array2":[5,5,5,5]})", {{12, 5}, {1, 5}}},
        {R"({"toucai_count":3,"toucai_array1":[3,4,"5"],"toucai_array2":[-2,0,1]})", {}},
        {R"({"toucai_count":-1,"toucai_array1":[3],"toucai_array2":[1]})", {}},
        {R"({"toucai_count":1,"toucai_array1":{"0":3},"toucai_array2":[1]})", {}},
        {R"({"toucai_array1":[3],"toucai_array2":[1]})", {}},
    };
    for (const Case& c : cases) {
        rapidjson::Document d;
        d.Parse(c.json);
        const toucai::TouCaiResult r = toucai::readTouCai(d);
        // Stops before the loop on a wrong size, since the loop indexes both lists by the expected
        // length.
        ASSERT_EQ(r.stolen.size(), c.kept.size()) << c.json;
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_EQ(r.stolen[i].id, c.kept[i].first) << c.json;
            EXPECT_EQ(r.stolen[i].amount, c.kept[i].second) << c.json;
        }
    }
}

TEST(TouCaiCells, FewRowsGoDownFromTheTemplateMoreFromTheTopOfTheList) {
    const engine::Vec2 first{111, 180};
    // Index 2 starts the second row: back to x 111, and y 180 − 70 = 110.
    EXPECT_EQ(toucai::cellPosition(0, 2, first, 222, 70), (engine::Vec2{111, 180}));
    EXPECT_EQ(toucai::cellPosition(1, 2, first, 222, 70), (engine::Vec2{333, 180}));
    EXPECT_EQ(toucai::cellPosition(2, 2, first, 222, 70), (engine::Vec2{111, 110}));
    // With three rows the template's y is not used: 3 × 70 = 210 is the list height, and the first
    // cell centre lies half a cell below it at 175. Index 5 is the right cell of the last row, at
    // 175 − 2 × 70 = 35.
    EXPECT_EQ(toucai::cellPosition(0, 3, first, 222, 70), (engine::Vec2{111, 175}));
    EXPECT_EQ(toucai::cellPosition(5, 3, first, 222, 70), (engine::Vec2{333, 35}));
}

}  // namespace
