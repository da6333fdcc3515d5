// The request service against a scripted loopback server: address, body, outcome, log lines,
// no retry, and the waiting overlay that the first completion removes.
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "game/hub/GameScene.h"
#include "game/shell/MenuLayer.h"
#include "tests/shell/userdata_fixture.h"

namespace {

using support::ScriptedReply;

// Sends requests through NetManage to a scripted server and checks both ends: what the server
// received, and what the callback, the log and the overlay show. Answers arrive while frames are
// stepped, so a test scripts its replies first, sends, and then waits with stepUntil. Callbacks
// from record() collect Outcome values in order of completion, and a log sink collects the lines.
struct Outcome {
    NetState state;
    std::string body;
};

class NetManageRequest : public UserDataFixture {
protected:
    void SetUp() override {
        UserDataFixture::SetUp();
        // The sink writes into this fixture's log member, so TearDown has to remove it before the
        // fixture is destroyed.
        engine::Log::setSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        engine::Log::setSink({});
        GameScene::setWaitingOverlayMaker({});
        UserDataFixture::TearDown();
    }

    NetManage& net() { return *Singleton<NetManage>::getInstance(); }
    NetManage::Callback record() {
        // The callback captures the fixture, so a test should not end while a request using it is
        // still running.
        return [this](NetState s, const std::string& body) { outcomes.push_back({s, body}); };
    }
    // Compares whole lines; a line that merely starts with the text does not count.
    bool logged(const std::string& line) const {
        for (const std::string& l : log) {
            if (l == line) return true;
        }
        return false;
    }
    // Runs the hub with a bare screen named "dengdai" as its waiting overlay, once the time
    // request of its set-up has been answered.
    GameScene* runHubWithOverlay() {
        GameScene::setWaitingOverlayMaker([] {
            MenuLayer* overlay = MenuLayer::create();
            overlay->setName("dengdai");
            return overlay;
        });
        director()->runWithScene(GameScene::createScene());
        // Without this wait the answer to the hub's own time request could arrive later and remove
        // an overlay that the test has just put up. EXPECT is used because ASSERT cannot stand in
        // a function that returns a value.
        EXPECT_TRUE(stepUntil([] { return user().getServerState() != 0; }));
        return GameScene::getGameScene();
    }

    std::vector<Outcome> outcomes;
    std::vector<std::string> log;
};

TEST_F(NetManageRequest, ValuesArePercentEncodedInTheBody) {
    // Letters, digits and - . _ ~ stay as they are, and every other byte becomes % and two hex
    // digits. A space is %20, not +, and the Chinese character gives three groups for its three
    // UTF-8 bytes. An empty value still leaves "v=".
    const std::pair<std::string, std::string> cases[] = {
        {"abc-._~", "abc-._~"}, {"a&b=c", "a%26b%3Dc"}, {" ", "%20"}, {"中", "%E4%B8%AD"},
        {"12", "12"},           {"+/%", "%2B%2F%25"},    {"", ""},
    };
    for (const auto& [value, encoded] : cases) EXPECT_EQ(NetManage::formBody({{"v", value}}), "v=" + encoded) << value;
    EXPECT_EQ(NetManage::formBody({{"userID", "42"}, {"qiandao_id", "2"}}), "userID=42&qiandao_id=2");
    EXPECT_EQ(NetManage::formBody({}), "");
}

TEST_F(NetManageRequest, UserBodyReachesTheServerAsOneValuePerField) {
    server.script("/zrelease/user/rename.lua", ScriptedReply::json(R"({"result":{"status":1}})"));
    user().setUserID(42);
    net().sendMessageUser("user/rename.lua", {{"name", "a&b=c 中"}}, record());
    ASSERT_TRUE(stepUntil([this] { return !outcomes.empty(); }));
    const auto requests = requestsTo("/zrelease/user/rename.lua");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // The user id comes first without being passed by the caller, followed by the given fields.
    // The & inside the name is encoded, so it cannot split the value into two fields.
    EXPECT_EQ(requests[0].body, "userID=42&name=a%26b%3Dc%20%E4%B8%AD");
    EXPECT_EQ(requests[0].field("name"), "a&b=c 中");
    EXPECT_EQ(outcomes[0].state, NetState::Success);
    EXPECT_EQ(outcomes[0].body, R"({"result":{"status":1}})");
    EXPECT_TRUE(logged("response code: 200"));
    EXPECT_EQ(NetManage::baseUrl(), server.url("zrelease/"));
}

TEST_F(NetManageRequest, AfterALoginEveryRequestButTheAccountRequestsCarriesTheToken) {
    user().setUserID(42);
    net().sendMessageUser("user/a.lua", nullptr);
    // The request must have reached the server before the token is set, so that its body certainly
    // dates from before the login.
    ASSERT_TRUE(server.waitForRequests(1, 5));
    EXPECT_EQ(requestsTo("/zrelease/user/a.lua")[0].body, "userID=42") << "no token before a login";

    // The & in the token shows that it is encoded like any other value: t0k&9 is sent as t0k%269.
    user().setToken("t0k&9");
    const auto ignore = [](const engine::HttpResponse&) {};
    net().sendMessageUser("user/b.lua", {{"x", "1"}}, nullptr);
    net().sendMessagefunc("time_60.lua", {}, nullptr, false);
    net().sendMessage("user/user_login.lua", {{"username", "abcdef"}}, ignore);
    net().sendMessage("user/youkedenglu.lua", {{"uuid", "5"}}, ignore);
    net().sendMessage("user/register.lua", {{"username", "abcdef"}}, ignore);
    net().sendMessage("anysdk/login_oppo.lua", {{"sid", "s"}, {"token", "sdk"}}, ignore);
    // Seven is the one request from before the login plus the six just sent.
    ASSERT_TRUE(server.waitForRequests(7, 5));
    settle();
    // The token is added after the caller's own fields; a request without fields, like the time
    // request, has the token as its whole body.
    EXPECT_EQ(requestsTo("/zrelease/user/b.lua")[0].body, "userID=42&x=1&token=t0k%269");
    EXPECT_EQ(requestsTo("/zrelease/time_60.lua")[0].body, "token=t0k%269");
    EXPECT_EQ(requestsTo("/zrelease/user/user_login.lua")[0].body, "username=abcdef");
    EXPECT_EQ(requestsTo("/zrelease/user/youkedenglu.lua")[0].body, "uuid=5");
    EXPECT_EQ(requestsTo("/zrelease/user/register.lua")[0].body, "username=abcdef");
    EXPECT_EQ(requestsTo("/zrelease/anysdk/login_oppo.lua")[0].body, "sid=s&token=sdk") << "the channel's own token only";
}

TEST_F(NetManageRequest, TheTokenIsStoredProtectedAndOutlivesARestart) {
    user().setToken("0123456789abcdef");
    const std::string stored = store().getString("token", "");
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("0123456789abcdef"), std::string::npos);
    // Destroying the model stands for a restart: the next user() is a new object that can know the
    // token only from the store.
    Singleton<UserData>::destroyInstance();
    user().loadData();
    EXPECT_EQ(user().getToken(), "0123456789abcdef");

    store().setString("token", "plain-token");
    Singleton<UserData>::destroyInstance();
    user().loadData();
    EXPECT_EQ(user().getToken(), "") << "a value that is not the protected form is no token";
}

TEST_F(NetManageRequest, PathIsAppendedUnchanged) {
    net().sendMessagefunc("/user/x.lua", record());
    ASSERT_TRUE(stepUntil([this] { return !outcomes.empty(); }));
    ASSERT_EQ(server.requestCount(), 1u);
    // The base address already ends in a slash, so a path with a leading slash yields two; neither
    // is dropped.
    EXPECT_EQ(server.requests()[0].path, "/zrelease//user/x.lua");
    EXPECT_EQ(server.requests()[0].body, "");
}

TEST_F(NetManageRequest, OnlyTransportSuccessWithA2xxStatusIsSuccess) {
    struct Case {
        ScriptedReply reply;
        NetState state;
        std::string code;
    };
    // The 500 reply has a body that reports status 1 and must still fail, since the HTTP status
    // decides. garbage() counts as a success because its code is 200. A closed connection has no
    // code, so the empty string skips that check.
    const Case cases[] = {
        {ScriptedReply::json("{}", 200), NetState::Success, "200"},
        {ScriptedReply::json("{}", 201), NetState::Success, "201"},
        {ScriptedReply::error(500, R"({"result":{"status":1}})"), NetState::Failed, "500"},
        {ScriptedReply::error(404), NetState::Failed, "404"},
        {ScriptedReply::closeConnection(), NetState::Failed, ""},
        {ScriptedReply::garbage(), NetState::Success, "200"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case has its own path, p0.lua to p5.lua, so a reply scripted for one case cannot
        // answer another.
        const std::string path = "p" + std::to_string(n++) + ".lua";
        server.script("/zrelease/" + path, c.reply);
        outcomes.clear();
        log.clear();
        net().sendMessagefunc(path, {{"a", "1"}}, record(), false);
        ASSERT_TRUE(stepUntil([this] { return !outcomes.empty(); })) << path;
        EXPECT_EQ(outcomes[0].state, c.state) << path;
        if (c.state == NetState::Failed) {
            // A failed request hands over an empty body even when the server sent one, so callers
            // cannot read a result from it.
            EXPECT_EQ(outcomes[0].body, "") << path;
            EXPECT_TRUE(logged("response failed " + path)) << path;
            bool buffer = false;
            // rfind with position 0 tests only the start of the line, as the text after the prefix
            // differs from case to case.
            for (const std::string& l : log) buffer |= l.rfind("error buffer: ", 0) == 0;
            EXPECT_TRUE(buffer) << path;
        }
        if (!c.code.empty()) {
            EXPECT_TRUE(logged("response code: " + c.code)) << path;
        }
    }
    // The extra time gives a repeated request the chance to show up; the count must still equal
    // the number of cases.
    settle();
    EXPECT_EQ(server.requestCount(), std::size(cases));  // no retry
}

TEST_F(NetManageRequest, NothingIsSentWhileLoggedOutAndNoCallbackIsCalledWhenNoneGiven) {
    // While logged out the request is dropped silently: the callback is not called either, not
    // even with a failure.
    user().setIsDengLu(false);
    net().sendMessageUser("user/data.lua", record());
    settle();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_TRUE(outcomes.empty());

    user().setIsDengLu(true);
    net().sendMessageUser("user/data.lua", nullptr);
    ASSERT_TRUE(server.waitForRequests(1, 5));
    settle();
    // No reply is scripted for this path, so the server answers 404. The log line proves that the
    // answer was processed although there was no callback to call.
    EXPECT_TRUE(logged("response code: 404"));
}

TEST_F(NetManageRequest, OneOverlayForTwoRequestsRemovedByTheFirstAnswer) {
    server.script("/zrelease/fast.lua", ScriptedReply::json("{}"));
    // The slow request is sent first but answered a second later, so the fast one is the first to
    // complete and finds the overlay that the slow one put up.
    server.script("/zrelease/slow.lua", ScriptedReply::json("{}").after(1.0));
    GameScene* hub = runHubWithOverlay();
    net().sendMessagefunc("slow.lua", record());
    net().sendMessagefunc("fast.lua", record());
    int overlays = 0;
    for (const engine::Node* child : hub->getChildren()) overlays += child->getName() == "dengdai";
    EXPECT_EQ(overlays, 1);
    ASSERT_TRUE(stepUntil([this] { return outcomes.size() == 1; }));
    EXPECT_FALSE(hub->isDengDaiShown());  // the slow one is still running
    // Also keeps the fixture alive until the slow request's callback has run.
    ASSERT_TRUE(stepUntil([this] { return outcomes.size() == 2; }));
}

TEST_F(NetManageRequest, ARequestWithoutOverlayStillRemovesOneShownByAnother) {
    server.script("/zrelease/time_60.lua", ScriptedReply::json(R"({"result":[1,0,1,0]})"));
    // The delay keeps this request open while the time request, sent with false for the overlay,
    // completes and takes the overlay away.
    server.script("/zrelease/user/user_login.lua", ScriptedReply::json("{}").after(1.0));
    GameScene* hub = runHubWithOverlay();
    net().sendMessage("user/user_login.lua", {{"name", "x"}}, [](const engine::HttpResponse&) {});
    EXPECT_TRUE(hub->isDengDaiShown());
    net().sendMessagefunc("time_60.lua", {}, record(), false);
    ASSERT_TRUE(stepUntil([this] { return !outcomes.empty(); }));
    EXPECT_FALSE(hub->isDengDaiShown());
}

TEST_F(NetManageRequest, RawCallbacksGetTheResponseAndLeaveTheOverlayToTheirHandler) {
    server.script("/zrelease/user/register.lua", ScriptedReply::error(503, "busy"));
    GameScene* hub = runHubWithOverlay();
    std::vector<engine::HttpResponse> raw;
    net().sendMessage("user/register.lua", {{"password", "p&w"}}, [&raw](const engine::HttpResponse& r) { raw.push_back(r); });
    ASSERT_TRUE(stepUntil([&raw] { return !raw.empty(); }));
    EXPECT_EQ(raw[0].responseCode, 503);
    EXPECT_FALSE(raw[0].succeeded);
    // Unlike the callbacks from record(), a raw callback receives the body of a failed response
    // too.
    EXPECT_EQ(raw[0].body, "busy");
    EXPECT_TRUE(hub->isDengDaiShown());
    EXPECT_EQ(requestsTo("/zrelease/user/register.lua")[0].body, "password=p%26w");

    // Cleared so that the next wait ends on the second response and not on the one already stored.
    raw.clear();
    // sendUrl takes a complete address, outside the zrelease/ base, and sends the body as given:
    // the JSON arrives without form encoding.
    net().sendUrl(server.url("uc/verify"), R"({"sid":"1"})", [&raw](const engine::HttpResponse& r) { raw.push_back(r); });
    ASSERT_TRUE(stepUntil([&raw] { return !raw.empty(); }));
    ASSERT_EQ(requestsTo("/uc/verify").size(), 1u);
    EXPECT_EQ(requestsTo("/uc/verify")[0].body, R"({"sid":"1"})");
}

}  // namespace
