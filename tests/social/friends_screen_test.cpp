// The friends screen as a player uses it: paging one request at a time up to the last page,
// delete mode and deletion (the player's own cell never chosen), the friend limit against the
// server's total, search and add, the nearby list's refresh lock and visits.
#include "engine/core/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/StrictMode.h"
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "engine/ui/widgets/TextField.h"
#include "game/shell/Guide.h"
#include "game/social/HaoYouLayer.h"
#include "tests/social/social_fixture.h"
#include "tests/support/LayoutWithout.h"

namespace {

constexpr const char* kList = "user/haoyou_list.lua";

// A page of friends with ids from first on (the player is id 7).
std::string page(int first, int n, int last, int total) {
    // Builds just the members that go inside the result object; answerLast puts the braces and
    // status 1 around them. The arguments are independent, so an answer can claim more friends
    // than it lists: page(7, 10, 0, 13) gives ids 7 to 16, says more pages follow and reports
    // thirteen in all.
    std::string list;
    for (int i = 0; i < n; ++i) {
        list += std::string(i ? "," : "") + R"({"userID":)" + std::to_string(first + i) +
                R"(,"name":"p","level":3,"touxiang":1,"allstars":2,"vip_level":0,"logintime":0})";
    }
    return R"("haoyou_list":[)" + list + R"(],"haoyou_list_count":)" + std::to_string(n) + R"(,"zuida_bool":)" +
           std::to_string(last) + R"(,"haoyou_list_zongshulinag":)" + std::to_string(total) + R"(,"cell_num":10)";
}

// A friends guide that is running and records what the screen tells it.
class FriendsGuide : public Guide {
public:
    // Registers itself on construction and is forgotten on destruction, so a test declares the
    // guide before it opens the screen and needs no cleanup of its own.
    FriendsGuide() { Guide::setCurrent(this); }
    ~FriendsGuide() override { Guide::forget(this); }
    void beginGuide(int) override {}
    void mapGuide(int) override {}
    void nextGuide() override { ++nexts; }
    void nextGuideIf(int, int) override {}
    void endGuideIf(int, int) override {}
    void clear() override {}
    int getGuidelevel() const override { return 10020; }
    int getStep() const override { return 1; }
    bool isActive() const override { return true; }
    void setActive(bool) override {}
    int getShiCaiID() const override { return 0; }
    void setShiCaiID(int) override {}
    void setHasFriends(bool on) override { hasFriends = on; }
    int nexts = 0;
    bool hasFriends = false;
};

class FriendsScreen : public SocialFixture {
protected:
    HaoYouLayer* open() {
        // After these frames the screen has sent its first list request, which stays held until
        // the test answers it. A test can therefore act on the screen with no friends loaded, or
        // pick the first answer itself.
        auto* screen = HaoYouLayer::create();
        scene->addChild(screen);
        stepFrames(30);
        return screen;
    }
    // A player's drag of the list upwards past its bottom, let go.
    static void bounceBottom(HaoYouLayer* screen) {
        auto* list = engine::ui::seekWidget<engine::ui::ScrollView>(screen, "ScrollView_list");
        const engine::Size size = list->getContentSize();
        // The drag starts 40 units above the list's lower edge and ends 120 higher. Touches are
        // given in world coordinates, hence the conversion. The release repeats the last position,
        // so it adds no movement of its own.
        const engine::Vec2 at = list->convertToWorldSpace(engine::Vec2(size.width / 2, 40));
        engine::Director::getInstance()->touch(engine::TouchPhase::Began, at);
        engine::Director::getInstance()->touch(engine::TouchPhase::Moved, at + engine::Vec2(0, 60));
        engine::Director::getInstance()->touch(engine::TouchPhase::Moved, at + engine::Vec2(0, 120));
        engine::Director::getInstance()->touch(engine::TouchPhase::Ended, at + engine::Vec2(0, 120));
    }
    static engine::ui::Widget* cell(HaoYouLayer* screen, int i) {
        // Rows are found by tag, kFirstCell plus the row's index, on the scroll view's inner
        // container. An index past the last row gives null, which the deletion test uses to see
        // that a row has gone.
        engine::Node* inner = engine::ui::seekWidget<engine::ui::ScrollView>(screen, "ScrollView_list")->getInnerContainer();
        return dynamic_cast<engine::ui::Widget*>(inner->getChildByTag(HaoYouLayer::kFirstCell + i));
    }
};

TEST_F(FriendsScreen, PagesComeOneAtATimeUntilTheLast) {
    HaoYouLayer* screen = open();
    ASSERT_EQ(sent(kList), 1);
    EXPECT_EQ(held.back().request.body, "userID=7&haoyou_list_num=1");
    // Page 1 is still unanswered here, so this drag must not send a second request. Once it is
    // answered, the same drag asks for page 2; the ids run from 7 to 16 and then from 17 to 19,
    // thirteen rows.
    bounceBottom(screen);
    EXPECT_EQ(sent(kList), 1) << "one page request at a time";
    answerLast(kList, page(7, 10, 0, 13));
    EXPECT_EQ(screen->friends().size(), 10u);
    bounceBottom(screen);
    ASSERT_EQ(sent(kList), 2);
    EXPECT_EQ(held.back().request.body, "userID=7&haoyou_list_num=2");
    answerLast(kList, page(17, 3, 1, 13));
    EXPECT_EQ(screen->friends().size(), 13u);
    bounceBottom(screen);
    EXPECT_EQ(sent(kList), 2) << "nothing after the last page";
    EXPECT_FALSE(find(screen, "Panel_yjyqhy")->isVisible());
}

TEST_F(FriendsScreen, AnEmptyListShowsTheInvitePanelAndARefusalItsMessage) {
    HaoYouLayer* screen = open();
    // Answered by hand because answerLast writes status 1. The reopened screen sends a request of
    // its own, and answerLast then picks that one, being the latest to the path.
    answer(static_cast<std::size_t>(last(kList)), R"({"result":{"status":0,"message":"稍后再试"}})");
    EXPECT_EQ(hub.calls.back(), "qiPao 稍后再试");
    screen->removeFromParent();
    screen = open();
    answerLast(kList, page(7, 0, 1, 0));
    EXPECT_TRUE(find(screen, "Panel_yjyqhy")->isVisible());
}

TEST_F(FriendsScreen, DeletingSkipsThePlayersOwnCellAndClearsTheChoice) {
    user().setGuanKaTh(20);
    HaoYouLayer* screen = open();
    ASSERT_TRUE(find(screen, "Button_schy")->isVisible());
    answerLast(kList, page(7, 3, 1, 3));  // the player, 8 and 9
    tap(find(screen, "Button_schy"));
    ASSERT_TRUE(screen->isDeleteMode());
    EXPECT_FALSE(find(cell(screen, 0), "Image_xzhy")->isVisible()) << "the player's own cell";
    EXPECT_TRUE(find(cell(screen, 1), "Image_xzhy")->isVisible());
    // Row 0 is the player and is ignored, row 1 is id 8 and gets chosen, row 2 is id 9 and is
    // chosen and then released by the second tap. That leaves 8 alone.
    tap(cell(screen, 0));
    tap(cell(screen, 1));
    tap(cell(screen, 2));
    tap(cell(screen, 2));
    ASSERT_EQ(screen->chosen(), std::vector<int>{8});
    EXPECT_TRUE(find(cell(screen, 1), "Image_xzhy01")->isVisible());
    tap(find(screen, "Button_tjhy"));
    const int i = last("user/haoyou_shanchu.lua");
    ASSERT_GE(i, 0);
    // The chosen ids go out as a comma-terminated list; %2C is the encoded comma after 8.
    EXPECT_EQ(held[static_cast<std::size_t>(i)].request.body, "userID=7&str=8%2C");
    // The answer to a deletion is a list page as well, and it replaces the loaded rows instead of
    // adding to them: three rows become two and the third cell is gone.
    answerLast("user/haoyou_shanchu.lua", page(7, 2, 1, 2));
    EXPECT_EQ(screen->friends().size(), 2u);
    EXPECT_TRUE(screen->chosen().empty());
    EXPECT_TRUE(screen->isDeleteMode());
    EXPECT_EQ(cell(screen, 2), nullptr);
}

TEST_F(FriendsScreen, ALayoutWithoutTheBadgesTheHiddenTabOrTheSearchFieldStillListsAndDeletes) {
    const support::LayoutWithout layout(sourceDir() + "/res", "ui/VesmoUI_haoyou.json",
                                        {"Image_xs01", "Image_xswz", "CheckBox_hyczfj", "TextField_shuruID"});
    // Both the resource root and the strict handler are set before open(), so that the screen is
    // built from the reduced layout and its failed lookups are counted. The count must end above
    // zero; otherwise the test could pass on a layout that still had the widgets.
    engine::FileUtils::getInstance()->setResourceRoot(layout.root());
    int misses = 0;
    engine::ui::setStrictHandler([&misses](const std::string&) { ++misses; });
    user().setGuanKaTh(20);
    HaoYouLayer* screen = open();
    answerLast(kList, page(7, 3, 1, 3));
    ASSERT_NE(cell(screen, 2), nullptr);
    tap(find(screen, "Button_schy"));
    EXPECT_TRUE(screen->isDeleteMode());
    tap(cell(screen, 1));
    tap(find(screen, "Button_tjhy"));
    answerLast("user/haoyou_shanchu.lua", page(7, 2, 1, 2));
    EXPECT_EQ(screen->friends().size(), 2u);
    EXPECT_GT(misses, 0) << "the screen looked for the widgets taken out";
}

TEST_F(FriendsScreen, TheDeleteButtonWaitsForLevelTwenty) {
    user().setGuanKaTh(19);
    EXPECT_FALSE(find(open(), "Button_schy")->isVisible());
}

TEST_F(FriendsScreen, OutsideDeleteModeATapVisitsAFriendButNotThePlayer) {
    HaoYouLayer* screen = open();
    answerLast(kList, page(7, 2, 1, 2));
    tap(cell(screen, 0));
    EXPECT_EQ(hub.calls.back(), "qiPao 不能查看自己的餐厅");
    tap(cell(screen, 1));
    EXPECT_EQ(hub.calls.back(), "toShengJiXin 0 8");
}

TEST_F(FriendsScreen, SearchAndAddRespectTheLimitOnTheServer) {
    HaoYouLayer* screen = open();
    // The total of 31 less the player is 30, which reaches the limit of 30, although only two
    // friends are loaded. The add is refused on the screen, before any contact_new request is
    // sent.
    answerLast(kList, page(7, 3, 0, 31));  // the player and two friends loaded of the player and thirty
    screen->toTianjia(false);
    stepFrames(1);
    tap(find(screen, "Image_shuruID"));
    engine::ui::seekWidget<engine::ui::TextField>(screen, "TextField_shuruID")->insertText("42");
    tap(find(screen, "Button_shanchu"));
    EXPECT_EQ(held.back().request.body, "userID=7&haoyou_id=42");
    EXPECT_EQ(engine::ui::seekWidget<engine::ui::TextField>(screen, "TextField_shuruID")->getString(), "");
    answerLast("user/chazhaohaoyou.lua", R"("userData":{"userID":42,"name":"找到","touxiang":2,"level":9})");
    auto* found = find(screen, "CheckBox_tjhyzh04");
    ASSERT_TRUE(found->isVisible());
    EXPECT_EQ(engine::ui::seekWidget<engine::ui::Text>(found, "Label_wjmz")->getString(), "找到");
    tap(found);
    EXPECT_EQ(hub.calls.back(), "qiPao 好友数量已达上限");
    EXPECT_EQ(sent("user/contact_new.lua"), 0);
}

// The server's total counts the player's own entry: with twenty-nine friends one place is left.
TEST_F(FriendsScreen, TheLimitCountsFriendsButNotThePlayer) {
    HaoYouLayer* screen = open();
    answerLast(kList, page(7, 10, 0, 30));  // the player and nine friends loaded, the player and 29 in all
    stepFrames(1);
    EXPECT_EQ(engine::ui::seekWidget<engine::ui::TextAtlas>(screen, "AtlasLabel_hysxs01")->getString(), "29:30");
    tap(find(screen, "CheckBox_hyczfj_1"));
    stepFrames(1);
    answerLast("user/fujinhaoyou.lua", R"("nearby_list":[{"userID":50,"name":"近","touxiang":3,"level":4}],"count":1)");
    tap(find(screen, "CheckBox_tjhyz_01"));
    ASSERT_EQ(sent("user/contact_new.lua"), 1) << "the thirtieth friend";
    EXPECT_EQ(held.back().request.body, "userID=7&new_contact_userID=50");
}

TEST_F(FriendsScreen, AddingANearbyPlayerSendsTheRequestOnce) {
    HaoYouLayer* screen = open();
    answerLast(kList, page(7, 1, 1, 1));
    tap(find(screen, "CheckBox_hyczfj_1"));
    stepFrames(1);
    ASSERT_EQ(sent("user/fujinhaoyou.lua"), 1);
    EXPECT_TRUE(find(screen, "ScrollView_hyczfj01")->isVisible());
    answerLast("user/fujinhaoyou.lua", R"("nearby_list":[{"userID":50,"name":"近","touxiang":3,"level":4}],"count":1)");
    auto* first = find(screen, "CheckBox_tjhyz_01");
    ASSERT_TRUE(first->isVisible());
    EXPECT_FALSE(find(screen, "CheckBox_tjhyz_02")->isVisible());
    tap(first);
    EXPECT_EQ(held.back().request.body, "userID=7&new_contact_userID=50");
    // The tapped entry is disabled as soon as the request goes out, before any answer, which is
    // what keeps a second tap from sending it again.
    EXPECT_FALSE(first->isTouchEnabled());
    EXPECT_TRUE(find(first, "Image_yfs")->isVisible());
    const int i = last("user/contact_new.lua");
    engine::HttpResponse failed;
    held[static_cast<std::size_t>(i)].callback(failed);
    EXPECT_EQ(hub.calls.back(), "qiPao 连接超时，请检查网络");
}

TEST_F(FriendsScreen, TheNearbyRefreshIsLockedForTenSeconds) {
    HaoYouLayer* screen = open();
    tap(find(screen, "CheckBox_hyczfj_1"));
    stepFrames(1);
    engine::ui::Widget* refresh = find(screen, "Button_tjhyz_08");
    ASSERT_TRUE(refresh->isTouchEnabled());
    // Opening the tab sent the first nearby request and this tap sends the second. Neither is
    // answered, so the lock and its end depend on time alone: 600 frames at sixty a second.
    tap(refresh);
    EXPECT_EQ(sent("user/fujinhaoyou.lua"), 2);
    stepFrames(2);
    EXPECT_FALSE(refresh->isTouchEnabled());
    tap(refresh);
    EXPECT_EQ(sent("user/fujinhaoyou.lua"), 2);
    stepFrames(10 * 60);
    EXPECT_TRUE(refresh->isTouchEnabled());
}

TEST_F(FriendsScreen, TheFriendsGuideAdvancesWhenTheScreenHasOpenedAndLearnsOfFriends) {
    FriendsGuide guide;
    HaoYouLayer* screen = open();
    EXPECT_EQ(guide.nexts, 1);
    EXPECT_EQ(screen->getLocalZOrder(), 5);
    // An empty page without the last flag brings no friends and leaves paging open, so the next
    // drag fetches another. That one holds the player and id 8, and only then does the guide hear
    // of a friend.
    answerLast(kList, page(7, 0, 0, 0));
    EXPECT_FALSE(guide.hasFriends);
    bounceBottom(screen);
    answerLast(kList, page(7, 2, 1, 2));
    EXPECT_TRUE(guide.hasFriends);
}

}  // namespace
