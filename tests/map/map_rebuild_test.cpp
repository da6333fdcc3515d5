// Showing the map again and again rebuilds it from the player model without piling up clones,
// and the hub keeps one map: made at the last preload step, added at z-order 1, taken away and
// shown again.
#include "tests/map/MapFixture.h"

namespace {

using support::ScriptedReply;

// Shows the hub's map repeatedly and compares what is left afterwards: the number of nodes, the
// identity of the map object and the number of friend requests. The server's friend reply is
// scripted before the map is shown, since a showing may send the request. Requests and their
// answers take frames, so the tests step until they arrive, or settle, before they count anything.
class MapRebuild : public MapFixture {};

constexpr const char* kFriendsPath = "/zrelease/user/contract_list_touxiang.lua";

TEST_F(MapRebuild, FiveShowingsKeepTheNodeCount) {
    server.script(kFriendsPath, ScriptedReply::json(
        R"({"result":{"status":1,"haoyou_list_count":2,"haoyou_list":[{"level":3,"touxiang":2},{"level":60,"touxiang":4}]}})"));
    runHub();
    // Levels 1 to 11 with 3 stars each make the 33.
    clearLevelsBelow(12, 3);  // 33 stars: two star chests claimable, one claimed below
    user().setDiTuBaoXiangState(0, 1);
    showMap();
    // The friends' answer adds nodes of its own, so the reference count is taken only once they
    // are there; taken earlier, the next showing would seem to have grown.
    ASSERT_TRUE(stepUntil([this] { return widget("Panel_gkan01")->getChildByTag(1060) != nullptr; }));
    const int nodes = countNodes(map());
    for (int showing = 2; showing <= 5; ++showing) {
        // Requests pile up over the showings, so this one's request is recognised by the number
        // rising above what was there before.
        const std::size_t asked = requestsTo(kFriendsPath).size();
        showMapAgain();
        ASSERT_TRUE(stepUntil([&] { return requestsTo(kFriendsPath).size() > asked; })) << "showing " << showing;
        settle();
        EXPECT_EQ(countNodes(map()), nodes) << "showing " << showing;
    }
    const engine::ui::Widget* content = widget("Panel_ditu1");
    int pages = 0;
    for (const engine::Node* child : content->getChildren()) {
        // A rfind from position 0 that returns 0 means the name starts with the prefix, so clones
        // with a suffix count too; the bool adds one for a match.
        pages += child->getName().rfind("Panel_dttp01", 0) == 0 || child->getName().rfind("Panel_gkjz01", 0) == 0;
    }
    // The page count does not follow the table: at 51 levels a page, 70 levels would fit on 2
    // pages, while 13 pages hold 663, enough for the map's limit of 650.
    EXPECT_EQ(pages, 2 * 13) << "one laid-out and twelve cloned pages of each kind";
    EXPECT_NE(widget("gk_70"), nullptr);
    EXPECT_EQ(widget("gk_71"), nullptr) << "the table has 70 levels";
}

TEST_F(MapRebuild, HubMakesOneMapAtTheLastPreloadStepAndShowsIt) {
    runHub();
    hub()->init_ziyuan(9);
    GameMenu* made = hub()->getGameMenu();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getParent(), hub());
    EXPECT_EQ(made->getLocalZOrder(), GameScene::kZMap);
    EXPECT_FALSE(made->isVisible()) << "hidden until the title screen hands over";
    hub()->init_ziyuan(9);
    EXPECT_EQ(hub()->getGameMenu(), made) << "a second login's preload keeps the map";

    EXPECT_EQ(showMap(), made);
    EXPECT_TRUE(made->isVisible());
    EXPECT_EQ(engine::Audio::getInstance()->getBackgroundMusic(), "beijing2.mp3");
    EXPECT_TRUE(engine::Audio::getInstance()->isBackgroundMusicLooping());

    // The map is read and shown again after this, so it has to outlive its place among the hub's
    // children.
    hub()->removeGameMenu();
    EXPECT_EQ(made->getParent(), nullptr);
    EXPECT_FALSE(made->isVisible());
    EXPECT_EQ(showMap(), made);
    EXPECT_EQ(made->getParent(), hub());
    int maps = 0;
    // Compares pointers, so a map added twice would be counted as 2.
    for (const engine::Node* child : hub()->getChildren()) maps += child == made;
    EXPECT_EQ(maps, 1);
}

TEST_F(MapRebuild, FriendsAreAskedForAgainOnEachShowingFromLevelEleven) {
    server.script(kFriendsPath, ScriptedReply::json(R"({"result":{"status":1,"haoyou_list_count":0,"haoyou_list":[]}})"));
    runHub();
    user().setUserID(77);
    user().setGuanKaTh(10);
    showMap();
    showMapAgain();
    // Gives a request time to go out; without it the empty list would prove nothing.
    settle();
    EXPECT_TRUE(requestsTo(kFriendsPath).empty()) << "not below level 11";

    user().setGuanKaTh(11);
    showMapAgain();
    ASSERT_TRUE(stepUntil([this] { return requestsTo(kFriendsPath).size() == 1; }));
    EXPECT_EQ(requestsTo(kFriendsPath)[0].body, "userID=77");
    GameMenu* shown = map();
    hub()->removeGameMenu();
    hub()->addChild(shown, GameScene::kZMap);
    settle();
    EXPECT_EQ(requestsTo(kFriendsPath).size(), 1u) << "added again without the hub's showing: not asked again";
    showMapAgain();
    EXPECT_TRUE(stepUntil([this] { return requestsTo(kFriendsPath).size() == 2; }));
}

}  // namespace
