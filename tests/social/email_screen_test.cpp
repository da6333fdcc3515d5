// The mail screen as a player uses it: tabs fetched once per opening, accepting a request
// (rows re-ordered after the answer, the tab's rows waiting meanwhile), the free-stamina grid
// and its choosing, system mail claims with the reward popup, and the map's red dot.
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Text.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/StrictMode.h"
#include "game/social/EmailLayer.h"
#include "tests/social/social_fixture.h"
#include "tests/support/LayoutWithout.h"

namespace {

// Opens the mail screen, answers its requests by hand and checks the rows, the request bodies and
// the player model. Each tab asks for its list when first shown; later actions name a row by its
// position or index, so the order of rows on the screen matters to the server as well. An action
// marks its row as in flight until the answer brings a new state, and a finished row moves to the
// end. Rewards are credited either from the claim's list or, when the server has booked them,
// through numbered changes, but not through both.
constexpr const char* kList = "user/email_xin.lua";
// Members only, without the enclosing braces: answerLast takes them in this form. The three names
// are single letters so that the order can be read as one string.
constexpr const char* kThree =
    R"("email_jiahaoyou":[{"userID":11,"touxiang":2,"name":"A"},{"userID":12,"touxiang":3,"name":"B"},{"userID":13,"touxiang":4,"name":"C"}],"email_jiahaoyou_count":3)";

class EmailScreen : public SocialFixture {
protected:
    // Adds a new screen to the running scene; its first tab sends its list request without a tap.
    EmailLayer* open() {
        auto* screen = EmailLayer::create();
        scene->addChild(screen);
        stepFrames(30);  // the pop-in
        return screen;
    }
    // The visible row j of a tab's scroll view.
    static engine::ui::Widget* row(EmailLayer* screen, const char* scroll, int j) {
        engine::Node* inner = engine::ui::seekWidget<engine::ui::ScrollView>(screen, scroll)->getInnerContainer();
        return dynamic_cast<engine::ui::Widget*>(inner->getChildByTag(j));
    }
    // Joins the names in order, so a re-ordered list shows up as a different string, such as "BCA"
    // for "ABC".
    static std::string names(const std::vector<YouJianData>& rows) {
        std::string s;
        for (const auto& r : rows) s += r.name;
        return s;
    }
};

// Both tabs are answered with empty lists, so a tab has to remember that it was loaded; judging by
// the number of rows would fetch an empty tab again on each visit. The memory belongs to one
// opening: a new screen starts without it.
TEST_F(EmailScreen, EachTabIsFetchedOnItsFirstShowingInAnOpening) {
    EmailLayer* screen = open();
    ASSERT_EQ(sent(kList), 1);
    EXPECT_EQ(held[static_cast<std::size_t>(last(kList))].request.body, "userID=7&shuju_type=jiahaoyou");
    answerLast(kList, R"("email_jiahaoyou":[],"email_jiahaoyou_count":0)");
    tap(find(screen, "Button_youjian1"));
    ASSERT_EQ(sent(kList), 2);
    EXPECT_EQ(held[static_cast<std::size_t>(last(kList))].request.body, "userID=7&shuju_type=zengtili");
    answerLast(kList, R"("email_zengtili":[],"email_zengtili_count":0)");
    tap(find(screen, "Button_youjian0"));
    tap(find(screen, "Button_youjian1"));
    EXPECT_EQ(sent(kList), 2) << "loaded tabs are not fetched again";
    EXPECT_EQ(screen->getTab(), 1);

    screen->removeFromParent();
    open();
    EXPECT_EQ(sent(kList), 3) << "a new opening fetches again";
}

// The row stays in place while the request is in flight and moves only when the answer brings its
// new state. Moving it earlier would change the positions that the request refers to.
TEST_F(EmailScreen, AcceptingTheFirstOfThreeMovesItLastAfterTheAnswer) {
    EmailLayer* screen = open();
    answerLast(kList, kThree);
    ASSERT_EQ(names(screen->rowsOf(0)), "ABC");
    EXPECT_TRUE(find(find(screen, "Button_youjian0"), "Image_83")->isVisible()) << "pending requests";
    tap(find(row(screen, "ScrollView_yjjhy02", 0), "Button_ty"));
    ASSERT_EQ(sent("user/email_caozuo.lua"), 1);
    EXPECT_EQ(held.back().request.body, "userID=7&eamil_type=email_jiahaoyou&caozuo=tongyi&index=0");
    // This tap falls on another row of the same tab and must send nothing, since the first answer
    // is about to shift that row's position.
    tap(find(row(screen, "ScrollView_yjjhy02", 1), "Button_hl"));
    EXPECT_EQ(sent("user/email_caozuo.lua"), 1) << "rows wait while a request of the tab is in flight";

    // The number is the new state of the row that was accepted. A takes state 2 and goes behind
    // the rows still open.
    answerLast("user/email_caozuo.lua", R"("email_jiahaoyou":2)");
    EXPECT_EQ(names(screen->rowsOf(0)), "BCA");
    EXPECT_EQ(screen->rowsOf(0)[2].state, 2);
    EXPECT_TRUE(find(row(screen, "ScrollView_yjjhy02", 2), "Image_hyxz")->isVisible()) << "shown as accepted";
    EXPECT_TRUE(find(row(screen, "ScrollView_yjjhy02", 0), "Button_ty")->isVisible());
    // C was third and is now second, so the request has to say index 1, counted in the new order.
    tap(find(row(screen, "ScrollView_yjjhy02", 1), "Button_hl"));
    EXPECT_EQ(held.back().request.body, "userID=7&eamil_type=email_jiahaoyou&caozuo=hulue&index=1") << "C, now second";
}

TEST_F(EmailScreen, TheRedDotFollowsThePendingRows) {
    // The mark is set by hand first, so that the screen is seen to clear it and not just to leave
    // it unset.
    user().setIsEmail(true);
    open();
    stepFrames(1);
    EXPECT_FALSE(user().getIsEmail()) << "nothing loaded, nothing marked";
    // Three open requests arrive, and one frame later the mark is back. It follows the rows
    // themselves, not the opening of the screen.
    answerLast(kList, kThree);
    stepFrames(1);
    EXPECT_TRUE(user().getIsEmail());
}

// The grid holds six friends to a row, so the seventh starts the second row: same x as the first,
// lower than the sixth. Its y must also lie within the inner container, which has to grow with the
// number of rows, or the cell could not be scrolled into view.
TEST_F(EmailScreen, SevenFriendsOnTheFreeStaminaTabMakeTwoRows) {
    EmailLayer* screen = open();
    tap(find(screen, "Button_youjian2"));
    stepFrames(30);
    std::string list;
    for (int i = 0; i < 7; ++i) {
        // Index and user id are the same number here, 20 to 26; only the number of friends matters
        // to this test.
        list += std::string(i ? "," : "") + R"({"index":)" + std::to_string(20 + i) + R"(,"userID":)" + std::to_string(20 + i) +
                R"(,"touxiang":1,"name":"f)" + std::to_string(i) + "\"}";
    }
    answerLast(kList, R"("haoyou_list":[)" + list + R"(],"haoyou_list_count":7)");
    auto* scroll = engine::ui::seekWidget<engine::ui::ScrollView>(screen, "ScrollView_yjmf02");
    const engine::ui::Widget* first = find(screen, "CheckBox_mfg01");
    const engine::ui::Widget* seventh = row(screen, "ScrollView_yjmf02", 6);
    const engine::ui::Widget* sixth = row(screen, "ScrollView_yjmf02", 5);
    ASSERT_NE(seventh, nullptr);
    EXPECT_EQ(seventh->getPositionX(), first->getPositionX()) << "first of the second row";
    EXPECT_LT(seventh->getPositionY(), sixth->getPositionY());
    EXPECT_GT(seventh->getPositionY(), 0);
    EXPECT_LE(seventh->getPositionY(), scroll->getInnerContainerSize().height);
    EXPECT_TRUE(find(screen, "Panel_mfti04")->isVisible());
}

// Choosing all and then tapping one friend must not add that friend a second time, or a second
// stamina request would go to the same person. Two friends therefore mean exactly two requests.
TEST_F(EmailScreen, SelectAllThenTickingAFriendSendsEachFriendOnce) {
    EmailLayer* screen = open();
    tap(find(screen, "Button_youjian2"));
    stepFrames(30);
    answerLast(kList,
               R"("haoyou_list":[{"index":31,"userID":31,"touxiang":1,"name":"x"},{"index":32,"userID":32,"touxiang":1,"name":"y"}],"haoyou_list_count":2)");
    tap(find(screen, "CheckBox_mfqx01"));
    ASSERT_EQ(screen->chosen().size(), 2u);
    tap(row(screen, "ScrollView_yjmf02", 0));
    EXPECT_EQ(screen->chosen().size(), 2u) << "no friend chosen twice";
    tap(find(screen, "Button_fsqq"));
    ASSERT_EQ(sent("user/email_fasong.lua"), 2);
    EXPECT_EQ(held.back().request.body, "userID=7&haoyouID=32&index=32");
    // The answer names the friend by index, not by position, so 32 goes and 31 stays, although the
    // request for 31 was sent first and is still open.
    answerLast("user/email_fasong.lua", R"("index":32)");
    ASSERT_EQ(screen->rowsOf(2).size(), 1u);
    EXPECT_EQ(screen->rowsOf(2)[0].index, 31);
    EXPECT_TRUE(screen->chosen().empty());
    // The two requests were sent one after the other, so last - 1 is the one for friend 31. A
    // refusal with status 0 passes the server's message on to the bubble.
    answer(static_cast<std::size_t>(last("user/email_fasong.lua") - 1), R"({"result":{"status":0,"message":"今天已经赠送过体力了"}})");
    EXPECT_EQ(hub.calls.back(), "qiPao 今天已经赠送过体力了");
}

// The pack's content "5015,3" means three random draws. The popup shows one cell for each draw,
// even if two of them bring the same ingredient.
TEST_F(EmailScreen, ClaimingAPackOpensThePopupWithOneCellPerRandomIngredient) {
    EmailLayer* screen = open();
    tap(find(screen, "Button_youjian3"));
    stepFrames(30);  // the page turns
    answerLast(kList,
               R"("email_jiangli":[{"userID":0,"name":"系统","id":5015,"num":1,"word":"","type":"libao","libaoname":""},{"userID":4,"name":"n","word":"hello"}],"email_jiangli_count":2)");
    // The mail brings an empty pack name, so the title has to come from elsewhere than the mail's
    // own text.
    EXPECT_EQ(engine::ui::seekWidget<engine::ui::Text>(row(screen, "ScrollView_yjxt02", 0), "Label_wjhyqq")->getString(),
              "随机食材包");
    EXPECT_TRUE(find(row(screen, "ScrollView_yjxt02", 1), "Button_yjxtlq")->isVisible()) << "a text has a claim button";
    // The draws are random, so the test can't name an ingredient; it adds up the whole stock
    // before and after. Three draws of at least one each raise the sum by 3 or more.
    int ingredients = 0;
    for (const auto& c : user().getCailiaoData()) ingredients += c.num;
    tap(find(row(screen, "ScrollView_yjxt02", 0), "Button_yjxtlq"));
    EXPECT_EQ(held.back().request.body, "userID=7&caozuo=lingqu&index=0");
    answerLast("user/email_lingqu.lua", R"("email_jiangli":4,"lingqulist":[{"type":"libao","id":5015,"content":"5015,3"}],"lingqulist_count":1)");
    EXPECT_EQ(screen->systemMail()[1].state, 4) << "the claimed mail goes last";
    // The cells share a parent with the named one, so counting that parent's visible children
    // gives the number of rewards shown.
    engine::Node* cells = find(screen, "Image_wuping01")->getParent();
    int shown = 0;
    for (const engine::Node* cell : cells->getChildren()) shown += cell->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    int after = 0;
    for (const auto& c : user().getCailiaoData()) after += c.num;
    EXPECT_GE(after - ingredients, 3) << "three draws of one to three";
    // Confirming closes the popup, and the success bubble is the last thing the hub hears once it
    // has closed.
    tap(find(screen, "Button_crbb"));
    stepFrames(30);
    EXPECT_FALSE(find(screen, "Image_12")->getParent()->isVisible());
    EXPECT_EQ(hub.calls.back(), "qiPao 领取成功");
}

// Crediting must not depend on the popup's layout. If it did, a missing widget would cost the
// player a reward that the server already counts as claimed.
TEST_F(EmailScreen, AClaimWhosePopupCannotShowItsCellsIsCreditedAllTheSame) {
    const support::LayoutWithout layout(sourceDir() + "/res", "ui/VesmoUI_crbb.json", {"Image_wuping01"});
    // The altered layout has to be in place before the screen is created, so that the popup is
    // built from it.
    engine::FileUtils::getInstance()->setResourceRoot(layout.root());
    int misses = 0;
    // Missing widgets are counted here, which lets the test go on and later prove that the popup
    // really met the gap.
    engine::ui::setStrictHandler([&misses](const std::string&) { ++misses; });
    EmailLayer* screen = open();
    tap(find(screen, "Button_youjian3"));
    stepFrames(30);  // the page turns
    answerLast(kList, R"("email_jiangli":[{"userID":0,"name":"g","id":5012,"num":1,"type":"libao"}],"email_jiangli_count":1)");
    const int diamonds = user().getZuanShi();
    const int items = user().getGameDaoJuNum(2);
    tap(find(row(screen, "ScrollView_yjxt02", 0), "Button_yjxtlq"));
    // The content is a list of id,count pairs separated by semicolons: "10,5;2,3" is 5 diamonds
    // (id 10) and 3 of item 2.
    answerLast("user/email_lingqu.lua", R"("email_jiangli":4,"lingqulist":[{"type":"libao","id":5012,"num":1,"content":"10,5;2,3"}],)"
                                        R"("lingqulist_count":1)");
    EXPECT_EQ(user().getZuanShi(), diamonds + 5);
    EXPECT_EQ(user().getGameDaoJuNum(2), items + 3);
    EXPECT_GT(misses, 0) << "the popup looked for the cell taken out";
}

// The reward and the row's state are handled separately. Without "email_jiangli" there is no new
// state to take, so the row keeps state 1 and counts as still in flight, while the 5 diamonds are
// added all the same.
TEST_F(EmailScreen, AClaimAnswerWithoutTheNewStateCreditsButLeavesTheRowInFlight) {
    EmailLayer* screen = open();
    tap(find(screen, "Button_youjian3"));
    stepFrames(30);  // the page turns
    answerLast(kList, R"("email_jiangli":[{"userID":0,"name":"g","id":10,"num":5}],"email_jiangli_count":1)");
    const int diamonds = user().getZuanShi();
    tap(find(row(screen, "ScrollView_yjxt02", 0), "Button_yjxtlq"));
    answerLast("user/email_lingqu.lua", R"("lingqulist":[{"type":"daoju","id":10,"num":5}],"lingqulist_count":1)");
    EXPECT_EQ(user().getZuanShi(), diamonds + 5);
    EXPECT_EQ(screen->systemMail()[0].state, 1);
}

// The reward entry carries change 12, and the list of changes holds the same id with a delta of 1.
// Only the change may credit it: if the reward entry counted too, the stock would rise by 2.
TEST_F(EmailScreen, AClaimNamesTheMailAndABookedRewardIsCreditedOnceThroughTheServersChange) {
    EmailLayer* screen = open();
    tap(find(screen, "Button_youjian3"));
    stepFrames(30);  // the page turns
    answerLast(kList, R"("email_jiangli":[{"mailid":77,"userID":3,"name":"g","id":6,"num":1,"type":"tili"}],"email_jiangli_count":1)");
    const int packs = user().getGameDaoJuNum(6);
    tap(find(row(screen, "ScrollView_yjxt02", 0), "Button_yjxtlq"));
    // The mail's own id is sent when the list gave one; a mail without it is claimed by position
    // alone.
    EXPECT_EQ(held.back().request.body, "userID=7&caozuo=lingqu&index=0&mailid=77");
    constexpr const char* kClaimed =
        R"("email_jiangli":4,"lingqulist":[{"type":"tili","id":6,"num":1,"change":12}],"lingqulist_count":1,)"
        R"("changes":[{"id":12,"group":"daoju","key":"6","delta":1}])";
    answerLast("user/email_lingqu.lua", kClaimed);
    EXPECT_EQ(user().getGameDaoJuNum(6), packs + 1);
    EXPECT_EQ(hub.calls.back(), "qiPao " + words::word("huodetili", {"1"}));
    // The same answer again (a claim sent again after a lost answer) credits nothing more.
    rapidjson::Document again;
    // Wraps the same members in a full answer by hand, since here they go straight to the model
    // and not through a request.
    const std::string text = std::string(R"({"result":{"status":1,)") + kClaimed + "}}";
    again.Parse(text.c_str());
    // Change 12 has been applied already, so taking it again must leave the stock alone. The model
    // has to remember the ids it has taken.
    user().takeServerChanges(again["result"]);
    EXPECT_EQ(user().getGameDaoJuNum(6), packs + 1);
}

// The pack's content only feeds the popup here, because its entry carries a change id. The amounts
// come from the changes: 120 diamonds and 604800 s, which is 7 * 86400 for the 7 days shown.
// Crediting the content as well would give 240 diamonds.
TEST_F(EmailScreen, APackTheServerOpenedAndBookedIsShownAndCreditedOnceThroughItsChanges) {
    EmailLayer* screen = open();
    tap(find(screen, "Button_youjian3"));
    stepFrames(30);  // the page turns
    answerLast(kList, R"("email_jiangli":[{"mailid":80,"userID":0,"name":"g","id":5012,"num":1,"type":"libao"}],"email_jiangli_count":1)");
    const int diamonds = user().getZuanShi();
    // The change addresses the decoration by the key "12", while the model is asked for it under
    // id 2013; both mean the same one.
    const int seconds = user().getZhuangshiTime(2013);
    tap(find(row(screen, "ScrollView_yjxt02", 0), "Button_yjxtlq"));
    answerLast("user/email_lingqu.lua",
               R"("email_jiangli":4,"lingqulist":[{"type":"libao","id":5012,"num":1,"content":"10,120;2013,7","change":20}],)"
               R"("lingqulist_count":1,"changes":[{"id":20,"group":"gamedata","key":"zuanshi","delta":120},)"
               R"({"id":21,"group":"zhuangshi","key":"12","delta":604800}])");
    engine::Node* cells = find(screen, "Image_wuping01")->getParent();
    int shown = 0;
    for (const engine::Node* cell : cells->getChildren()) shown += cell->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 2);
    // Cells are tagged from 0 in the order of the content, so the first must carry the text for
    // 120 of id 10.
    EXPECT_EQ(engine::ui::seekWidget<engine::ui::Text>(cells->getChildByTag(0), "Label_name")->getString(),
              socialrules::rewardCell(10, 120)->text);
    EXPECT_EQ(user().getZuanShi(), diamonds + 120) << "the popup credits nothing again";
    EXPECT_EQ(user().getZhuangshiTime(2013), seconds + 7 * 86400);
}

// The friend list is answered as empty first. The button itself opens nothing on this screen; it
// hands over to the hub, whose call is the result to check.
TEST_F(EmailScreen, TheInviteButtonOpensTheFriendsAddPanel) {
    EmailLayer* screen = open();
    answerLast(kList, R"("email_jiahaoyou":[],"email_jiahaoyou_count":0)");
    ASSERT_TRUE(find(screen, "Button_yqhy")->isVisible());
    tap(find(screen, "Button_yqhy"));
    EXPECT_EQ(hub.calls.back(), "toHaoYou");
}

}  // namespace
