// The chest and decoration guide of frontier level 10 and the friend-visit guide of level 20 on
// the real map, chest screen, upgrade panel, decoration list and friends screen: touches pass the
// overlay while the player opens the chest's prize, a failed draw lets the player go, and the
// friends guide ends without a visit when there is no friend.
#include <string>
#include <vector>

#include "game/restaurant/ShengJi.h"
#include "game/social/HaoYouLayer.h"
#include "game/storage/BaoXiang.h"
#include "tests/tutorial/guide_answers.h"
#include "tests/tutorial/map_guide_fixture.h"

namespace tutorial::testing {
namespace {

// Drives guides 10010 and 10020 step by step through the real screens and checks after each move
// which step the guide stands at. A test shows the map for the frontier level, follows the guide
// until it has sent a request, answers or fails that request by its path, and then goes on by
// following the guide or by tapping as the player. Time moves only when a test runs it, so the
// waits between taps decide which animations have ended. Tests that loop over cases share one
// fixture and must undo what a pass left in the hub, the player model and the held requests before
// the next pass begins.
constexpr const char* kDraw = "caipu/mianfeichoujiang.lua";
constexpr const char* kList = "user/haoyou_list.lua";

class DevelopmentGuides : public MapGuideFixture {
protected:
    // The base sets up first, since the chest state is then laid over what it prepared.
    void SetUp() override {
        MapGuideFixture::SetUp();
        setChestsBeforeTheGuidedDraw();
    }
    // Looks the screen up afresh on each call, so it gives null once the screen has left the hub
    // instead of a pointer kept from before.
    BaoXiang* chests() const { return dynamic_cast<BaoXiang*>(hub->getChildByName(BaoXiang::kName)); }
    // Guide 10010 followed until it waits for the chest's prize (step 4).
    void untilTheDraw() {
        // The ASSERT macros return from the function they stand in, which is why this helper is
        // void. It stops with the draw sent but unanswered, so each caller chooses the outcome.
        showMap(10);
        ASSERT_TRUE(at(10010, 1));
        follow(1.2f);
        ASSERT_TRUE(at(10010, 2));
        ASSERT_NE(chests(), nullptr);
        follow();
        ASSERT_TRUE(at(10010, 3));
        follow();
        ASSERT_TRUE(at(10010, 4));
        // Exactly one draw may be pending, so a test that comes here repeatedly has to clear the
        // held requests in between.
        ASSERT_EQ(requestsTo(kDraw).size(), 1u);
    }
    // A player's tap on the widget called name of the chest screen.
    void tapChests(const std::string& name) const {
        // The search starts at the chest screen, so a widget of the same name elsewhere in the hub
        // is not hit.
        engine::ui::Widget* w = engine::ui::seekWidgetByName(chests(), name);
        ASSERT_NE(w, nullptr) << name;
        support::LevelPlayer::tap(w);
    }
};

TEST_F(DevelopmentGuides, TheChestGuideLetsTouchesThroughToThePrizeThenEquipsTheDecoration) {
    untilTheDraw();
    // At step 4 the guide waits for taps on the prize itself; an overlay that still took touches
    // would swallow them.
    EXPECT_FALSE(overlay()->isTouchEnabled()) << "touches pass the overlay";
    answerLast(kDraw, drawAnswer(1));
    run(2);
    // These are the player's taps, not the guide's: the guide has to notice by itself that the
    // card closed and move from step 4 to step 5.
    tapChests("jiangpingdc");
    run(2);
    tapChests("Panel_xyprize");
    ASSERT_TRUE(at(10010, 5)) << "the prize card closed by the player's own taps";
    EXPECT_TRUE(overlay()->isTouchEnabled()) << "the overlay takes touches again";
    follow();
    ASSERT_TRUE(at(10010, 6));
    run(2);
    ASSERT_TRUE(at(10010, 7)) << "the claim's animation ended";
    // Two moves, from step 7 to 9, close the result panel and then the chest screen.
    follow();
    follow();
    ASSERT_TRUE(at(10010, 9));
    EXPECT_EQ(chests(), nullptr) << "both closes: the result panel, then the screen";
    follow(1.2f);
    ASSERT_TRUE(at(10010, 10));
    ASSERT_NE(hub->getShengJi(), nullptr);
    follow();
    follow();
    ASSERT_TRUE(at(10010, 12)) << "the decoration list";
    follow();
    ASSERT_TRUE(at(10010, 13));
    // The first argument is the slot and the value is the decoration in it: slot 1 holds 2001.
    EXPECT_EQ(user().getZhuangShi(1), 2001) << "equipped";
    follow();
    EXPECT_TRUE(playerIsFree());
    EXPECT_NE(hub->getShengJi(), nullptr) << "the upgrade panel stays open";
    EXPECT_EQ(hub->getShengJi()->getChildByName("zhuangshilayer"), nullptr);
}

TEST_F(DevelopmentGuides, TheChestGuideRunsToItsEndFromEveryPrizeAndDecoratesThePrizesOwnSlot) {
    // Each row ties a prize to the decoration and slot it must end in. For the first, the answer
    // carries prize 30 and the test expects 2013 in slot 1. Lucky and ordinary prizes are both
    // covered because their cards open and close differently.
    const struct {
        const char* what;
        int prize;       // row of "xml/prize_zs.xml"
        int decoration;  // its decoration
        int slot;        // that decoration's slot
        bool lucky;      // its card opens by itself and the player closes it
    } cases[] = {
        {"lucky walls, its card closed", 30, 2013, 1, true},
        {"ordinary lamp, its claim tapped", 3, 2003, 3, false},
        {"ordinary television, its claim tapped", 2, 2002, 2, false},
        {"lucky fortune figure, its card closed", 33, 2016, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The passes run in one fixture, and an earlier one has already finished this guide, so
        // its stored value is set back to 0 for it to start again.
        plantInt("mapGuide_10", 0);
        untilTheDraw();
        answerLast(kDraw, drawAnswer(1, c.prize));
        run(2);
        // A lucky card is still spinning after the first two seconds, so the guide must not have
        // left step 4; the second wait lets the card be closed.
        if (c.lucky) {
            ASSERT_TRUE(at(10010, 4)) << "the card spins before the claim shows";
            run(2);
            tapChests("Panel_xyprize");
        }
        ASSERT_TRUE(at(10010, 5)) << "the claim buttons showed";
        run(0.6f);
        tapChests("Button_dclingqu");
        ASSERT_TRUE(at(10010, 6)) << "the player's own tap on the claim";
        run(2);
        ASSERT_TRUE(at(10010, 7)) << "the claim's animation ended";
        // Six moves at most, from step 7 to 13. The counter is not read from the guide, so the
        // second condition stops the loop if the guide ends early, and the check after it then
        // reports the failure.
        for (int step = 7; step < 13 && guide().getGuidelevel() == 10010; ++step) follow(1.2f);
        ASSERT_TRUE(at(10010, 13)) << "the decoration list showed the drawn decoration";
        follow();
        EXPECT_TRUE(playerIsFree());
        EXPECT_EQ(user().getZhuangShi(c.slot), c.decoration) << "equipped in its own slot";
        ShengJi* panel = hub->getShengJi();
        ASSERT_NE(panel, nullptr);
        // The guide gone, the player's own taps work: back to the map, the chests open again.
        run(0.5f);
        support::LevelPlayer::tap(engine::ui::seekWidgetByName(panel, "Button_fanhui"));
        run(0.5f);
        EXPECT_EQ(hub->getShengJi(), nullptr) << "the upgrade panel closed";
        support::LevelPlayer::tap(engine::ui::seekWidgetByName(hub->getGameMenu(), "Button_cdbx01"));
        run(0.5f);
        ASSERT_NE(chests(), nullptr) << "the map's chest button answers";
        // Undoes this pass: the screen just opened would still be found by chests(), the slot
        // would still hold this decoration, and SetUp, which prepares the chests, does not run
        // again between passes.
        hub->removeChildByName(BaoXiang::kName);
        user().setZhuangShi(c.slot, 0);
        user().setChouJiangState(0, 2000000, 2000000, 0);
        held.clear();
    }
}

TEST_F(DevelopmentGuides, AChestDrawThatFailsLetsThePlayerGo) {
    const struct {
        const char* what;
        int status;  // the answer's status, -1 for a lost answer
    } cases[] = {{"lost", -1}, {"refused", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plantInt("mapGuide_10", 0);
        untilTheDraw();
        // A lost answer and an answer with status 0 reach the guide by different ways, and both
        // must free the player instead of leaving the guide waiting at step 4.
        if (c.status < 0) {
            failLast(kDraw);
        } else {
            answerLast(kDraw, drawAnswer(c.status));
        }
        EXPECT_TRUE(playerIsFree());
        // The chest screen is taken away by hand so that the next pass opens its own.
        hub->removeChildByName(BaoXiang::kName);
        held.clear();
    }
}

TEST_F(DevelopmentGuides, TheFriendsGuideEndsWithoutAVisitWhenThereIsNoFriend) {
    showMap(20);
    ASSERT_TRUE(at(10020, 1));
    follow();
    ASSERT_TRUE(at(10020, 2));
    run(1);
    ASSERT_TRUE(at(10020, 3)) << "the friends screen opened";
    auto* friends = dynamic_cast<HaoYouLayer*>(hub->getChildByName(HaoYouLayer::kName));
    ASSERT_NE(friends, nullptr);
    EXPECT_EQ(friends->getLocalZOrder(), 5);
    answerLast(kList, friendsAnswer(0));
    std::vector<std::string> lines;
    // Set just before the last move, so the list holds the lines of that move alone; other log
    // lines are filtered out because the comparison below is exact.
    engine::Log::setSink([&lines](engine::LogLevel, std::string_view line) {
        if (line.find("guide") != std::string_view::npos) lines.emplace_back(line);
    });
    follow();
    // The sink refers to the local list, so it has to be removed before the test returns.
    engine::Log::setSink({});
    EXPECT_TRUE(playerIsFree());
    EXPECT_EQ(friends->getParent(), hub) << "the friends screen stays";
    EXPECT_EQ(hub->getShengJi(), nullptr) << "no visit";
    // With an empty friends list the move from step 3 logs step 4 and then the finish.
    EXPECT_EQ(lines, (std::vector<std::string>{"guide 10020 step 4", "guide 10020 finished"})) << "the branch is the guide's end, not an early one";
}

TEST_F(DevelopmentGuides, TheFriendsGuideVisitsTheFirstFriendAndStealsEvenWithNoStealLeft) {
    showMap(20);
    follow();
    run(1);
    answerLast(kList, friendsAnswer(2));
    follow();
    ASSERT_TRUE(at(10020, 4));
    EXPECT_TRUE(guide().hasFriends());
    follow();
    ASSERT_TRUE(at(10020, 5)) << "the visit started";
    ShengJi* visit = hub->getShengJi();
    ASSERT_NE(visit, nullptr);
    EXPECT_FALSE(visit->isOwn());
    EXPECT_EQ(visit->getLocalZOrder(), 5) << "under the guide's overlay";
    EXPECT_NE(lastBody("user/wanjiaData.lua").find("userID=100"), std::string::npos) << "the first friend's";
    // The visit's answer says toucaicishu 0, so no steal is left when the guide makes its own. One
    // request must go out all the same, and the count must read 0 afterwards, not -1.
    answerLast("user/wanjiaData.lua", R"({"result":{"status":1,"gamedata":{"name":"p","level":3},)"
                                      R"("users":{"userID":100},"toucaicishu":0,"toucaimiao":0,"nowtime":1000000}})");
    // The overlay carries a raised widget, found by its tag; its name shows that the guide points
    // at Button_qd. The cast gives null both for a missing child and for one that is not a widget.
    auto* copy = dynamic_cast<engine::ui::Widget*>(overlay()->getChildByTag(GuideManage::kTagRaised));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getName(), "Button_qd");
    follow();
    EXPECT_TRUE(playerIsFree());
    ASSERT_EQ(requestsTo("user/toucai.lua").size(), 1u) << "one steal, with none left before the guide's";
    EXPECT_NE(lastBody("user/toucai.lua").find("toucaijieguo=2"), std::string::npos) << "the guide's steal succeeds";
    EXPECT_EQ(visit->getStealsLeft(), 0);
}

TEST_F(DevelopmentGuides, ThePlayersOwnEntryIsNeverTheFriendTheGuideVisits) {
    // The list holds the player's own entry in both cases, so a guide that merely counted entries
    // would visit the player in the first one.
    const struct {
        const char* what;
        int others;  // besides the player's own entry
    } cases[] = {{"only the player", 0}, {"the player and one friend", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plantInt("mapGuide_20", 0);
        showMap(20);
        follow();
        run(1);
        ASSERT_TRUE(at(10020, 3));
        // The second argument adds the player's own entry to the given number of others: 0 makes a
        // list of one, 1 a list of two.
        answerLast(kList, friendsAnswer(c.others, true));
        EXPECT_EQ(guide().hasFriends(), c.others > 0);
        auto* friends = dynamic_cast<HaoYouLayer*>(hub->getChildByName(HaoYouLayer::kName));
        ASSERT_NE(friends, nullptr);
        EXPECT_EQ(engine::ui::seekWidgetByName(friends, "Panel_yjyqhy")->isVisible(), c.others == 0)
            << "the invitation shows while the player has no friend";
        follow();
        if (c.others == 0) {
            EXPECT_TRUE(playerIsFree()) << "the no-friends branch";
            EXPECT_EQ(hub->getShengJi(), nullptr);
            EXPECT_TRUE(requestsTo("user/wanjiaData.lua").empty()) << "no visit";
        } else {
            ASSERT_TRUE(at(10020, 4));
            engine::ui::Widget* cell = friends->firstFriendCell();
            ASSERT_NE(cell, nullptr);
            // The player's own entry takes the cell tagged kFirstCell, so the friend's tag is one
            // higher.
            EXPECT_EQ(cell->getTag(), HaoYouLayer::kFirstCell + 1) << "the cell after the player's own";
            follow();
            ASSERT_TRUE(at(10020, 5)) << "the visit started";
            EXPECT_NE(lastBody("user/wanjiaData.lua").find("userID=100"), std::string::npos) << "the friend's";
            answerLast("user/wanjiaData.lua", R"({"result":{"status":1,"gamedata":{"name":"p","level":3},)"
                                              R"("users":{"userID":100},"toucaicishu":0,"toucaimiao":0,"nowtime":1000000}})");
            follow();
            EXPECT_TRUE(playerIsFree());
            if (ShengJi* visit = hub->getShengJi()) visit->removeFromParent();
        }
        // Removed so that the lookup by name in the next pass finds the screen that pass opened.
        friends->removeFromParent();
        held.clear();
    }
}

TEST_F(DevelopmentGuides, AFriendsCellThatIsGoneEndsTheFriendsGuide) {
    showMap(20);
    follow();
    run(1);
    answerLast(kList, friendsAnswer(1));
    auto* friends = dynamic_cast<HaoYouLayer*>(hub->getChildByName(HaoYouLayer::kName));
    engine::Node* list = engine::ui::seekWidgetByName(friends, "ScrollView_list");
    // Walks down from the list through first children until a node has a child tagged kFirstCell,
    // and removes that cell. The removal comes after the inner loop, so the children are not
    // changed while they are being walked.
    for (engine::Node* n = list; n;) {
        engine::Node* cell = nullptr;
        for (engine::Node* child : n->getChildren()) {
            if (child->getTag() == HaoYouLayer::kFirstCell) cell = child;
        }
        if (cell) {
            cell->removeFromParent();
            break;
        }
        n = n->getChildren().empty() ? nullptr : n->getChildren().front();
    }
    // The answer named one friend, so the guide is on its visiting branch when it finds no cell to
    // point at; it must end there and free the player.
    follow();
    EXPECT_TRUE(playerIsFree());
    EXPECT_EQ(hub->getShengJi(), nullptr) << "no visit";
}

}  // namespace
}  // namespace tutorial::testing
