// Friends' avatars on the map from the server's answer: which entries count (hostile counts,
// types and levels), at most one friend per level and none on the player's frontier, a level
// whose button is gone skipped without stopping the others, and the answers that place nothing.
#include <algorithm>
#include <utility>

#include "engine/ui/widgets/ImageView.h"
#include "game/map/MapRules.h"
#include "game/shell/JsonReader.h"
#include "tests/map/MapFixture.h"

namespace {

using support::ScriptedReply;

constexpr const char* kFriendsPath = "/zrelease/user/contract_list_touxiang.lua";

using Placed = std::vector<std::pair<int, int>>;  // level, touxiang

// Runs the answer's result object through friendsFromAnswer and reduces each kept entry to a pair
// that can be compared. A text that does not parse is reported with its content.
Placed friendsOf(const std::string& resultJson, int maxLevel) {
    rapidjson::Document doc;
    EXPECT_TRUE(json::parse(resultJson, doc)) << resultJson;
    Placed out;
    for (const HYData& f : maprules::friendsFromAnswer(doc, maxLevel)) out.emplace_back(f.level, f.touxiang);
    return out;
}

// Pins down what the parser keeps without a map or a server. Kept entries stay in the answer's
// order, and one bad entry does not cost the others their place.
TEST(MapFriendsAnswer, KeepsOnlyWellFormedEntriesOnShownLevels) {
    struct Case {
        const char* name;
        const char* result;
        Placed placed;
    };
    // The count can only shorten the list: 1 keeps one of two entries, 2147483647 keeps the single
    // entry there is, and -1 keeps none. When it is absent or a text, the whole array is read.
    // Levels must be whole numbers from 1 to the limit, so 5.5 and 4294967296, which does not fit
    // in 32 bits, are dropped.
    const Case cases[] = {
        {"both", R"({"haoyou_list_count":2,"haoyou_list":[{"level":3,"touxiang":2},{"level":9,"touxiang":4}]})",
         {{3, 2}, {9, 4}}},
        {"count below the array", R"({"haoyou_list_count":1,"haoyou_list":[{"level":3,"touxiang":2},{"level":9,"touxiang":4}]})",
         {{3, 2}}},
        {"count beyond the array", R"({"haoyou_list_count":2147483647,"haoyou_list":[{"level":3,"touxiang":2}]})",
         {{3, 2}}},
        {"count missing", R"({"haoyou_list":[{"level":3,"touxiang":2},{"level":4,"touxiang":1}]})", {{3, 2}, {4, 1}}},
        {"count negative", R"({"haoyou_list_count":-1,"haoyou_list":[{"level":3,"touxiang":2}]})", {}},
        {"count a text", R"({"haoyou_list_count":"1","haoyou_list":[{"level":3,"touxiang":2},{"level":4,"touxiang":1}]})",
         {{3, 2}, {4, 1}}},
        {"entries not objects", R"({"haoyou_list":[7,null,[1,2],"x",{"level":5,"touxiang":3}]})", {{5, 3}}},
        {"members of the wrong type",
         R"({"haoyou_list":[{"level":"5","touxiang":3},{"level":5.5,"touxiang":3},{"level":6,"touxiang":"3"},{"level":6},{"touxiang":1},{"level":true,"touxiang":1}]})",
         {}},
        {"levels outside the map",
         R"({"haoyou_list":[{"level":0,"touxiang":1},{"level":-3,"touxiang":1},{"level":71,"touxiang":1},{"level":651,"touxiang":1},{"level":4294967296,"touxiang":1},{"level":70,"touxiang":1},{"level":1,"touxiang":1}]})",
         {{70, 1}, {1, 1}}},
        {"list not an array", R"({"haoyou_list_count":1,"haoyou_list":{"0":{"level":3,"touxiang":2}}})", {}},
        {"list missing", R"({"haoyou_list_count":3})", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(friendsOf(c.result, 70), c.placed) << c.name;
    // The limit itself is included: with 650, level 650 stays and 651 goes.
    EXPECT_EQ(friendsOf(R"({"haoyou_list":[{"level":650,"touxiang":1},{"level":651,"touxiang":1}]})", 650),
              (Placed{{650, 1}}));
}

// Fixture for the whole path of a friends answer: the scripted server replies to the request that
// showing the map sends, the model stores the accepted entries, and the level panel gets the
// avatars. The frontier is at 12, so an entry for level 12 tests the rule that the player's own
// place stays free.
class MapFriends : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        runHub();
        user().setGuanKaTh(12);
    }
    // The levels that show a friend's avatar, with the avatar's picture.
    std::vector<std::pair<int, std::string>> avatars() const {
        // An avatar is recognised by its tag, kFriendTagBase plus the level: tag 1003 is the
        // friend on level 3. Children with tags up to the base are other parts of the panel and
        // are passed over.
        std::vector<std::pair<int, std::string>> out;
        for (const engine::Node* child : widget("Panel_gkan01")->getChildren()) {
            if (child->getTag() <= GameMenu::kFriendTagBase) continue;
            auto* picture = dynamic_cast<engine::ui::ImageView*>(engine::findNodeByName(const_cast<engine::Node*>(child), "Image_txtp01"));
            out.emplace_back(child->getTag() - GameMenu::kFriendTagBase, picture->getTexture().getName());
        }
        // Sorted by level, so that comparisons do not depend on the order of the panel's children.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The delay of 0.2 seconds leaves a test time to change the map between showing it and the
    // answer's arrival.
    void answerFriends(const std::string& body) {
        server.script(kFriendsPath, ScriptedReply::json(body).after(0.2));
    }
    // Waits for the friends answer of showing number n.
    void waitForAnswer(int n) {
        // The extra one is the hub's time request, which runHub has already waited for; the second
        // showing's answer is therefore the third in the log.
        ASSERT_TRUE(stepUntil([&] { return answers() >= 1 + n; }));
        // Also holds the map to one friends request per showing.
        EXPECT_EQ(requestsTo(kFriendsPath).size(), static_cast<std::size_t>(n));
    }
};

// Of the ten entries, five pass the parser: level 3 twice, 12, 4 and 8. The map then drops the
// second friend on 3, the one on the frontier and the one whose button is gone, which leaves two
// avatars. The count of 40 must not lead the parser past the end of the array.
TEST_F(MapFriends, HostileAnswerPlacesOneFriendPerLevelAndSkipsWhatItCannotShow) {
    answerFriends(R"({"result":{"status":1,"haoyou_list_count":40,"haoyou_list":[
        {"level":3,"touxiang":2},{"level":3,"touxiang":9},{"level":12,"touxiang":1},{"level":4,"touxiang":5},
        {"level":0,"touxiang":1},{"level":651,"touxiang":1},{"level":"9","touxiang":1},7,
        {"level":8,"touxiang":6},{"level":71,"touxiang":3}]}})");
    showMap();
    // A damaged map without the button of level 4: that friend is skipped, later ones still show.
    widget("Panel_gkan01")->removeChild(widget("gk_4"));
    waitForAnswer(1);
    using Shown = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(avatars(), (Shown{{3, "touxiang/touxiang_2.png"}, {8, "touxiang/touxiang_6.png"}}));
    // The layout panel supplies the avatar's offset from its level button, so the expected
    // position is computed from the resources instead of being written down here.
    const engine::Vec2 offset = widgetIn("Panel_gklx02", "Panel_txcd01")->getPosition();
    const engine::Node* friendAt3 = widget("Panel_gkan01")->getChildByTag(1003);
    EXPECT_EQ(friendAt3->getPosition(), widget("gk_3")->getPosition() + offset);
    EXPECT_TRUE(friendAt3->isVisible());
    EXPECT_EQ(friendAt3->getLocalZOrder(), GameMenu::kZAvatar);
    // The model keeps what the parser accepted, including friends the map could not place.
    EXPECT_EQ(user().getSocial().haoYou.size(), 5u) << "the well-formed entries on shown levels";
}

// Model and map treat a new answer differently: the model's list is replaced, so it shrinks to one
// entry, while the map only replaces avatars on levels the answer names.
TEST_F(MapFriends, NextShowingsAnswerReplacesALevelsFriend) {
    answerFriends(R"({"result":{"status":1,"haoyou_list_count":2,"haoyou_list":[{"level":3,"touxiang":2},{"level":8,"touxiang":6}]}})");
    showMap();
    waitForAnswer(1);
    answerFriends(R"({"result":{"status":1,"haoyou_list_count":1,"haoyou_list":[{"level":3,"touxiang":7}]}})");
    showMapAgain();
    waitForAnswer(2);
    using Shown = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(avatars(), (Shown{{3, "touxiang/touxiang_7.png"}, {8, "touxiang/touxiang_6.png"}}))
        << "level 3 shows the new answer's friend, once; level 8's friend stays where they were";
    EXPECT_EQ(user().getSocial().haoYou.size(), 1u);
}

TEST_F(MapFriends, RefusalShowsItsMessageAndOtherAnswersChangeNothing) {
    // Lists the bubbles this one answer must add. Only status 0 with a text message gives one; a
    // message of 5 is not a text and shows nothing.
    struct Case {
        const char* name;
        ScriptedReply reply;
        std::vector<std::string> bubbles;
    };
    const Case cases[] = {
        {"refused", ScriptedReply::json(R"({"result":{"status":0,"message":"busy"}})"), {"busy"}},
        {"refused without a message", ScriptedReply::json(R"({"result":{"status":0,"message":5}})"), {}},
        {"other status", ScriptedReply::json(R"({"result":{"status":2,"haoyou_list":[{"level":3,"touxiang":2}]}})"), {}},
        {"no status", ScriptedReply::json(R"({"result":{"haoyou_list":[{"level":3,"touxiang":2}]}})"), {}},
        {"result an array", ScriptedReply::json(R"({"result":[{"level":3,"touxiang":2}]})"), {}},
        {"garbage", ScriptedReply::garbage(), {}},
        {"server error", ScriptedReply::error(500, R"({"result":{"status":1}})"), {}},
        {"dropped", ScriptedReply::closeConnection(), {}},
    };
    // Puts one friend in the model beforehand, so that an answer wrongly taken as an empty list
    // would be noticed. No avatar may appear for it either: showing the map does not place friends
    // from the stored list.
    HYData kept;
    kept.level = 5;
    user().setHaoYou({kept});
    int asked = 0;
    for (const Case& c : cases) {
        server.script(kFriendsPath, c.reply);
        // Bubbles pile up in the log over the whole test, so each case compares only those added
        // after this point.
        const std::size_t before = bubbles().size();
        // The first case has no map to take away; the later ones do, and each showing sends a new
        // request. The casts give both branches the same type and discard the result.
        asked == 0 ? (void)showMap() : (void)showMapAgain();
        waitForAnswer(++asked);
        const std::vector<std::string> all = bubbles();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.bubbles) << c.name;
        EXPECT_EQ(user().getSocial().haoYou.size(), 1u) << c.name;
        EXPECT_TRUE(avatars().empty()) << c.name;
        // Without this pause the gate could swallow the next case's bubble, and a case that
        // expects none would pass for the wrong reason.
        waitForBubbleGate();
    }
}

}  // namespace
