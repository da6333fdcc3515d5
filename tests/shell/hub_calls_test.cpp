// What the player model and the request layer ask of the hub, seen through a recording hub:
// the waiting overlay around a request, the clock tick after the time answer, and the return
// to the title with the server's message when an upload is refused.
#include <string>
#include <vector>

#include "game/shell/NetManage.h"
#include "game/shell/SXmlManage.h"
#include "tests/shell/userdata_fixture.h"
#include "tests/support/RecordingHub.h"

namespace {

using support::ScriptedReply;

constexpr const char* kUpload = "/zrelease/user/updatedata.lua";

class HubCalls : public UserDataFixture {
protected:
    void SetUp() override {
        UserDataFixture::SetUp();
        server.script("/zrelease/time_60.lua", ScriptedReply::json(R"({"result":[1741608000,0,1,0]})"));
        server.script("/zrelease/user/data.lua", ScriptedReply::json(R"({"result":{"status":1}})"));
        server.script("/zrelease/user/gengxinjiangli.lua", ScriptedReply::json(R"({"result":{"status":1}})"));
    }
    // Loads the model and its server copy, then forgets the calls made so far.
    void login() {
        loadAndSettle();
        user().setUserID(42);
        user().loadNetData(false);
        ASSERT_TRUE(stepUntil([this] { return !requestsTo("/zrelease/user/data.lua").empty(); }));
        settle(0.5);
        hub.calls.clear();
    }
    // The calls but those of the waiting overlay, which every answer removes.
    std::vector<std::string> screenCalls() const {
        std::vector<std::string> out;
        for (const std::string& c : hub.calls) {
            if (c != "toDengDai" && c != "remove_dengdai") out.push_back(c);
        }
        return out;
    }
    static std::string words(const char* key) {
        return Singleton<SXmlManage>::getInstance()->getXmlCCStringForName("xml/words.xml", key, "name");
    }

    support::RecordingHub hub;
};

TEST_F(HubCalls, TheTimeAnswerStartsTheClockTickOnlyOnceTheStoreIsLoaded) {
    user().syncTime();
    ASSERT_TRUE(stepUntil([] { return user().getServerState() != 0; }));
    EXPECT_TRUE(screenCalls().empty()) << "an answer before the store is loaded asks nothing";
    Singleton<UserData>::destroyInstance();
    loadAndSettle();
    const std::vector<std::string> clockTicks(1, "scheduleUpdateTime");
    EXPECT_EQ(screenCalls(), clockTicks);
}

TEST_F(HubCalls, ARequestWithOverlayShowsItUntilItsAnswer) {
    server.script("/zrelease/user/user_login.lua", ScriptedReply::json("{}"));
    bool answered = false;
    Singleton<NetManage>::getInstance()->sendMessagefunc(
        "user/user_login.lua", {}, [&answered](NetState, const std::string&) { answered = true; }, true);
    EXPECT_EQ(hub.calls, std::vector<std::string>{"toDengDai"});
    ASSERT_TRUE(stepUntil([&answered] { return answered; }));
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"toDengDai", "remove_dengdai"}));
}

TEST_F(HubCalls, ARefusedUploadReturnsToTheTitleThenShowsTheMessage) {
    server.script(kUpload, ScriptedReply::json(R"({"result":{"status":0,"message":"账号在别处登录"}})"));
    login();
    user().setJiaJinBi(10);
    user().updateData();
    ASSERT_TRUE(stepUntil([this] { return screenCalls().size() >= 2; }));
    EXPECT_EQ(screenCalls(), (std::vector<std::string>{"toBegin", "qiPao 账号在别处登录"}));
    EXPECT_FALSE(user().isUpdateRunning());
}

TEST_F(HubCalls, AValueTheServerRefusesIsDroppedWithOneBubbleAndTheRestIsSent) {
    server.script(kUpload, ScriptedReply::json(R"({"result":{"status":1}})"));
    login();
    const std::string name = user().getUserName();
    const int coins = user().getJinBi();
    constexpr const char* kRefusal =
        R"({"result":{"status":0,"message":"名字不行","refused":{"group":"gamedata","key":"name"}}})";
    server.script(kUpload, ScriptedReply::json(kRefusal).after(0.3));
    user().setUserName("Che\x01" "f");
    user().setJiaJinBi(10);
    const std::size_t before = server.requestCount();
    user().updateData();
    ASSERT_TRUE(server.waitForRequests(before + 1, 2));
    server.script(kUpload, ScriptedReply::json(R"({"result":{"status":1}})"));
    ASSERT_TRUE(stepUntil([this] { return requestsTo(kUpload).size() >= 2 && !user().isUploadPending(); }));
    settle(0.5);
    EXPECT_EQ(screenCalls(), std::vector<std::string>{"qiPao 名字不行"}) << "said once, and no return to the title";
    EXPECT_EQ(user().getUserName(), name) << "the server's value stands";
    EXPECT_EQ(user().getJinBi(), coins + 10);
    EXPECT_TRUE(user().isUpdateRunning());
    const auto uploads = requestsTo(kUpload);
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[1].field("data"), R"({"gamedata":{"jinbi":)" + std::to_string(coins + 10) + "}}");

    // A refusal naming a value the upload did not change drops nothing: the title, as for any
    // other refusal, so no upload is sent again and again.
    server.script(kUpload, ScriptedReply::json(kRefusal));
    user().setJiaJinBi(1);
    user().updateData();
    ASSERT_TRUE(stepUntil([this] { return screenCalls().size() >= 3; }));
    EXPECT_EQ(screenCalls()[1], "toBegin");
    EXPECT_FALSE(user().isUpdateRunning());
}

TEST_F(HubCalls, AFailedDailyRechargeReportShowsTheFailureBubble) {
    server.script("/zrelease/caipu/meiripay2.lua", ScriptedReply::error(500));
    login();
    user().jinrichongzhi(30);
    ASSERT_TRUE(stepUntil([this] { return !screenCalls().empty(); }));
    EXPECT_EQ(screenCalls(), std::vector<std::string>{"qiPao " + words("huoqushujushibai")});
}

}  // namespace
