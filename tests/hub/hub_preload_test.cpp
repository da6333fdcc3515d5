// The two answers of the preload: the sign-in state and the festival flag, taken only from
// a successful answer of the expected shape.
#include "tests/hub/HubFixture.h"

namespace {

// Step 2 is checked by the requests it sends; the answers are then passed straight to the static
// handlers, so no hub has to run for them.
class HubPreloadTest : public HubFixture {};

TEST_F(HubPreloadTest, StepTwoAsksForTheSignInAndFestivalStatesBehindTheOverlay) {
    standInWaitingOverlay();
    GameScene* hub = runHub();
    user()->setUserID(42);
    // Drops earlier requests, so that the indexes below refer to those of step 2, which are
    // expected in this order.
    held.clear();
    hub->init_ziyuan(2);
    ASSERT_EQ(held.size(), 2u);
    EXPECT_TRUE(held[0].request.url.ends_with("user/qiandao.lua")) << held[0].request.url;
    EXPECT_EQ(held[0].request.body, "userID=42&qiandao_id=1");
    EXPECT_TRUE(held[1].request.url.ends_with("caipu/jieristate.lua")) << held[1].request.url;
    EXPECT_EQ(held[1].request.body, "userID=42");
    EXPECT_EQ(countChildren(hub, "dengdai"), 1);
}

TEST_F(HubPreloadTest, StepsOutsideOneToNineDoNothing) {
    GameScene* hub = runHub();
    held.clear();
    for (const int step : {0, 10, -1, 2'000'000}) hub->init_ziyuan(step);
    EXPECT_TRUE(held.empty());
    EXPECT_EQ(hub->getChildrenCount(), 1u) << "only the splash";
}

TEST_F(HubPreloadTest, SignInStateComesFromAnAcceptedAnswerOnly) {
    // A status of the number 1 accepts the answer. Then shifouqiandao 1 gives state 2, while 0 or
    // a missing value gives 1. The text "1" as status, a result that is an array, a body that is
    // not JSON and a failed request all leave the state alone.
    const struct {
        NetState state;
        const char* body;
        int expected;
    } cases[] = {
        {NetState::Success, R"({"result":{"status":1,"shifouqiandao":1}})", 2},
        {NetState::Success, R"({"result":{"status":1,"shifouqiandao":0}})", 1},
        {NetState::Success, R"({"result":{"status":1}})", 1},
        {NetState::Success, R"({"result":{"status":0,"shifouqiandao":1}})", 7},
        {NetState::Success, R"({"result":{"status":"1","shifouqiandao":1}})", 7},
        {NetState::Success, R"({"result":[1,2]})", 7},
        {NetState::Success, "not json", 7},
        {NetState::Failed, R"({"result":{"status":1,"shifouqiandao":1}})", 7},
        {NetState::None, "", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // 7 is a value that no answer here produces, so finding it afterwards proves that nothing
        // was written.
        user()->setQianDaoState(7);
        GameScene::HttpResponseQDZT(c.state, c.body);
        EXPECT_EQ(user()->getSwitches().qianDaoState, c.expected);
    }
}

TEST_F(HubPreloadTest, FestivalFlagFollowsTheStatusOfAnAnswerThatHasOne) {
    // Unlike the sign-in state, a status other than 1 is written too: 0 and 2 both clear the flag.
    // Only an answer without a status inside result, or a failed one, keeps it. The starting
    // values are chosen to show this: {} starts from true and must not clear it, while a status of
    // 1 outside result starts from false and must not set it.
    const struct {
        NetState state;
        const char* body;
        bool before;
        bool expected;
    } cases[] = {
        {NetState::Success, R"({"result":{"status":1}})", false, true},
        {NetState::Success, R"({"result":{"status":0}})", true, false},
        {NetState::Success, R"({"result":{"status":2}})", true, false},
        {NetState::Success, R"({"result":{}})", true, true},
        {NetState::Success, R"({"status":1})", false, false},
        {NetState::Failed, R"({"result":{"status":1}})", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        user()->setIsJieRi(c.before);
        GameScene::HttpResponseJieRi(c.state, c.body);
        EXPECT_EQ(user()->getSwitches().isJieRi, c.expected);
    }
}

}  // namespace
