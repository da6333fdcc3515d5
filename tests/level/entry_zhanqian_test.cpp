// Other players' results on the level description: the "user/zhanqian.lua" request, its answer,
// the per-level cache and the six friends' cells.
#include <climits>

#include <gmock/gmock.h>

#include "engine/ui/widgets/ImageView.h"
#include "tests/level/pause_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Builds an answer whose declared count and real list length are set apart, so that they can
// disagree. Ids run from 100 and pictures cycle through 1 to 12. The extra text goes in raw after
// the entries, so it must bring its own leading comma.
std::string players(int count, int listed, const std::string& extra = "") {
    std::string list;
    for (int i = 0; i < listed; ++i) {
        if (i) list += ",";
        list += R"({"userID":)" + std::to_string(100 + i) + R"(,"touxiang":)" + std::to_string(i % 12 + 1) + "}";
    }
    return R"({"result":{"status":1,"wanjia_list_count":)" + std::to_string(count) + R"(,"wanjia_list":[)" + list + extra +
           "]}}";
}

TEST(EntryZhanQianAnswer, ReadsAtMostTheCountAndAtMostTheList) {
    EXPECT_EQ(pauserules::readZhanQian(players(2, 4))->size(), 2u);
    EXPECT_EQ(pauserules::readZhanQian(players(99, 3))->size(), 3u);
    // A negative count still gives a result, an empty list; that differs from the missing result
    // of a misshapen answer.
    EXPECT_EQ(pauserules::readZhanQian(players(-4, 3))->size(), 0u);
    // The count limits the positions read, not the valid entries found. Count 3 covers user 100,
    // the bare "x" and the record whose id is a string; the last two are dropped, and the good
    // record 9, in fourth place, is not reached.
    const auto read = pauserules::readZhanQian(players(3, 1, R"(,"x",{"userID":"7","touxiang":2},{"userID":9,"touxiang":4})"));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0].userID, 100);
}

// The result must be an object with a status other than 0 and a real array as its list. Anything
// else gives no value at all, which callers can tell from an empty list.
TEST(EntryZhanQianAnswer, OtherShapesGiveNothing) {
    for (const char* body : {R"({"result":[1,2]})", R"({"result":"x"})", R"({"result":{"status":0,"wanjia_list":[]}})",
                             R"({"result":{"status":1}})", R"({"result":{"status":1,"wanjia_list":{}}})", "not json", ""}) {
        EXPECT_FALSE(pauserules::readZhanQian(body)) << body;
    }
}

TEST(EntryZhanQianCache, IndexIsTheLevelLessOneWithinTheLists) {
    UserData user;
    EXPECT_EQ(pauserules::guanKaUsersOf(user, 1), &user.getSocial().guanKaUsers[0]);
    EXPECT_EQ(pauserules::guanKaUsersOf(user, 650), &user.getSocial().guanKaUsers[649]);
    EXPECT_EQ(pauserules::guanKaUsersOf(user, 0), nullptr);
    EXPECT_EQ(pauserules::guanKaUsersOf(user, 651), nullptr);
    user.setGuanKaUsers(650, {{7, 2}});
    EXPECT_EQ(pauserules::guanKaUsersOf(user, 650)->size(), 1u);
    // Writes outside 1 to 650 are dropped. INT_MIN checks that the range is tested on the level
    // itself: taking one from it first would overflow.
    for (const int outside : {0, -1, 651, INT_MIN}) user.setGuanKaUsers(outside, {{8, 3}});
    EXPECT_TRUE(pauserules::guanKaUsersOf(user, 1)->empty()) << "an id outside the lists keeps nothing";
    EXPECT_EQ(pauserules::guanKaUsersOf(user, 650)->size(), 1u);
}

// The frontier is set to 16, the lowest at which these tests see a request; the last test shows
// that 15 sends none.
class EntryZhanQian : public PauseFixture {
protected:
    void SetUp() override {
        PauseFixture::SetUp();
        user()->setUserID(42);
        user()->setGuanKaTh(16);
    }
    void open(int level) {
        hub->toGameShuoMing(level);
        run(0.4f);
    }
    engine::ui::Widget* friends() const {
        return engine::ui::seekWidgetByName(w(14, "Panel_kstj02"), "ScrollView_14_touxiang");
    }
    int cells() const {
        // Looks at ten tags although six is the limit, so that surplus cells would be counted too.
        int n = 0;
        for (int tag = 1000; tag < 1010; ++tag) n += friends()->getChildByTag(tag) != nullptr;
        return n;
    }
};

// All eight users go into the cache, while the page makes cells, and keeps ids, for the first six
// only.
TEST_F(EntryZhanQian, AsksOnceWithoutTheOverlayAndShowsAtMostSix) {
    open(16);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_TRUE(held[0].request.url.ends_with("user/zhanqian.lua"));
    EXPECT_EQ(held[0].request.body, "userID=42&dangqianguan_id=16");
    EXPECT_FALSE(hub->isDengDaiShown());
    answer(0, players(8, 8));
    EXPECT_EQ(cells(), 6);
    EXPECT_EQ(pause->getZhanQianUserID().size(), 6u);
    EXPECT_EQ(pauserules::guanKaUsersOf(*user(), 16)->size(), 8u);
    auto* sixth = static_cast<engine::ui::Widget*>(friends()->getChildByTag(1005));
    const float step = engine::ui::getChildWidgetByName(friends(), "Image_sztp02")->getPositionX() -
                       engine::ui::getChildWidgetByName(friends(), "Image_sztp01")->getPositionX();
    // Cell i, counted from 0, stands at step - 20 + i * step, so the sixth uses i = 5. Its picture
    // is 5 % 12 + 1 = 6.
    EXPECT_FLOAT_EQ(sixth->getPositionX(), step - 20 + 5 * step);
    EXPECT_TRUE(sixth->isVisible());
    EXPECT_EQ(static_cast<engine::ui::ImageView*>(sixth)->getTexture().getName(), "touxiang/touxiang_6.png");

    // Cached for the life of the process: the next visit asks nothing.
    open(16);
    EXPECT_EQ(held.size(), 1u);
    EXPECT_EQ(cells(), 6);
}

TEST_F(EntryZhanQian, AFriendsCellVisitsThatRestaurant) {
    open(16);
    answer(0, players(3, 3));
    takeCalls();
    // Tag 1001 is the second cell, and the second user built by players() has id 101.
    tap(static_cast<engine::ui::Widget*>(friends()->getChildByTag(1001)));
    EXPECT_THAT(takeCalls(), ElementsAre("visit 0 101"));
}

TEST_F(EntryZhanQian, ARefusedOrMisshapenAnswerShowsNothingAndTheNextVisitAsksAgain) {
    open(16);
    answer(0, R"({"result":[{"userID":1,"touxiang":1}]})");
    EXPECT_EQ(cells(), 0);
    open(16);
    // Answered requests stay in held, so its size counts every request made so far.
    ASSERT_EQ(held.size(), 2u);
    answer(1, players(0, 0));
    EXPECT_EQ(cells(), 0);
    // A valid but empty answer leaves the cached list empty, just as if nobody had asked, so the
    // third visit sends a third request.
    open(16);
    EXPECT_EQ(held.size(), 3u);
}

// The answer is filed under the level its request named, not the level on screen. While 17 is
// open, the answer for 16 fills only the cache of 16 and draws no cells; the answer for 17 then
// draws its four.
TEST_F(EntryZhanQian, ALateAnswerFillsTheLevelItWasAskedFor) {
    open(16);
    open(17);
    ASSERT_EQ(held.size(), 2u);
    answer(0, players(2, 2));
    EXPECT_EQ(pauserules::guanKaUsersOf(*user(), 16)->size(), 2u);
    EXPECT_TRUE(pauserules::guanKaUsersOf(*user(), 17)->empty());
    EXPECT_EQ(cells(), 0);
    answer(1, players(4, 4));
    EXPECT_EQ(cells(), 4);
}

TEST_F(EntryZhanQian, AFrontierOfFifteenOrLowerNeverAsks) {
    user()->setGuanKaTh(15);
    open(4);
    EXPECT_THAT(held, IsEmpty());
}

}  // namespace
