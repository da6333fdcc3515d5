#include <thread>

#include "engine/services/Settings.h"
#include "game/platform/NativeEntries.h"
#include "game/platform/SDKwrapper.h"
#include "game/shell/VersionManager.h"
#include "tests/platform/PlatformFixture.h"

namespace platformtest {
namespace {

// The settings are set after the base fixture is up and give the tests a fixed server and uc
// values. The expected addresses are that server followed by zrelease/ and the script.
class ChannelLoginTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        engine::Settings settings;
        settings.server = "http://h/";
        settings.uc = {"0123456789abcdef0123456789abcdef", 557, "246810"};
        engine::Settings::set(settings);
    }
    // The text with "uuid=77" standing for the model's install number.
    static std::string withUuid(std::string text) {
        const std::size_t at = text.find("uuid=77");
        // The 7 is the length of "uuid=77". The real install number is put in because it belongs
        // to the model and is not fixed by the tests.
        if (at != std::string::npos) text.replace(at, 7, "uuid=" + std::to_string(user().getuuid()));
        return text;
    }
    // A login result from a Java thread, then the frames until it is acted on.
    void loginFromJava(int code, const std::string& a, const std::string& b) {
        // Joining at once keeps the captured references valid and makes sure the result is handed
        // over before the frame below runs.
        std::thread([&] { natives::nativeLogin(code, a, b); }).join();
        stepFrames(1);
    }
};

struct ChannelCase {
    const char* channel;
    std::string url;
    std::string body;
};

// Each channel's login request, with the characters a form body must encode in the values.
TEST_F(ChannelLoginTest, EachChannelPostsItsLoginWithEncodedValues) {
    // The values hold characters that would break a form body, so "a&=+% " must arrive as
    // a%26%3D%2B%25%20, with the space as %20. For yijie the second value is itself the start of
    // the body and goes in as it came.
    const std::vector<ChannelCase> cases = {
        {"kupai", "http://h/zrelease/anysdk/login_kupai.lua", "sid=a%26%3D%2B%25%20&uuid=77"},
        {"huawei", "http://h/zrelease/anysdk/login_huawei2.lua", "username=a%26%3D%2B%25%20&uuid=77&time=b%26%3D%2B%25%20"},
        {"oppo", "http://h/zrelease/anysdk/login_oppo.lua", "sid=a%26%3D%2B%25%20&uuid=77&token=b%26%3D%2B%25%20"},
        {"16wifi", "http://h/zrelease/anysdk/login_16wifi.lua", "sid=a%26%3D%2B%25%20&uuid=77"},
        {"yijie", "http://h/zrelease/anysdk/login_yijie.lua", "b&=+% &uuid=77"},
        {"xianzai", "http://h/zrelease/anysdk/login_xianzai.lua", "code=a%26%3D%2B%25%20&token=b%26%3D%2B%25%20&uuid=77"},
        {"vivo", "http://h/zrelease/anysdk/login_vivo.lua", "sid=a%26%3D%2B%25%20&token=b%26%3D%2B%25%20&uuid=77"},
    };
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.channel);
        // The held requests are cleared so that index 0 is this channel's own request.
        held.clear();
        VersionManager::ChannelName = c.channel;
        loginFromJava(0, "a&=+% ", "b&=+% ");
        // These frames take the result past its wait; before that nothing is held for these
        // channels, except for xianzai, which sends at once.
        stepFrames(12);
        ASSERT_EQ(held.size(), 1u);
        EXPECT_EQ(held[0].request.url, c.url);
        EXPECT_EQ(held[0].request.body, withUuid(c.body));
        hub->calls.clear();
        answer(0, R"({"result":{"status":0,"message":"x"}})");
        // The hub gets the script's path without the server part, such as anysdk/login_vivo.lua
        // for vivo.
        EXPECT_EQ(hub->calls, (std::vector<std::string>{"titleLoginAnswer " +
                                                        c.url.substr(std::string("http://h/zrelease/").size())}));
    }
}

// The second result comes in while the first still waits, so results have to be queued: a single
// stored result would lose "first".
TEST_F(ChannelLoginTest, TheResultWaitsATenthOfASecondOnTheGameThreadAndTwoResultsBothArriveInOrder) {
    VersionManager::ChannelName = "kupai";
    loginFromJava(0, "first", "");
    loginFromJava(0, "second", "");
    EXPECT_TRUE(held.empty());
    stepFrames(8);
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].request.body, withUuid("sid=first&uuid=77"));
    EXPECT_EQ(held[1].request.body, withUuid("sid=second&uuid=77"));
}

// Code 5 would be a failure on another channel. Here the request is already held after the single
// frame that loginFromJava steps.
TEST_F(ChannelLoginTest, XianzaiLogsInAtOnceWhateverTheCode) {
    VersionManager::ChannelName = "xianzai";
    loginFromJava(5, "c", "t");
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].request.body, withUuid("code=c&token=t&uuid=77"));
}

TEST_F(ChannelLoginTest, AFailedResultShowsTheBubbleAndAnUnknownChannelDoesNothing) {
    VersionManager::ChannelName = "vivo";
    loginFromJava(1, "a", "b");
    stepFrames(12);
    EXPECT_TRUE(held.empty());
    ASSERT_EQ(hub->calls.size(), 1u);
    // Finding the text at position 0 means the call starts with it, so the check does not depend
    // on the bubble's wording.
    EXPECT_EQ(hub->calls[0].rfind("qiPao ", 0), 0u);
    hub->calls.clear();
    VersionManager::ChannelName = "anysdk";
    loginFromJava(0, "a", "b");
    stepFrames(12);
    EXPECT_TRUE(held.empty());
    EXPECT_TRUE(hub->calls.empty());
}

TEST_F(ChannelLoginTest, TheUcTicketCheckIsSignedJson) {
    // The id is the second argument, the sid is the ticket and the game id 557 comes from the
    // fixture's settings, so the body is the same on each run.
    EXPECT_EQ(SDKwrapper::ucTicketBody("abc123", 1700000000),
              R"({"id":1700000000,"sign":"bc0df2670e69a0ba659fdb68b475e6a3","game":{"gameId":557},)"
              R"("data":{"sid":"abc123"}})");
    // A ticket with quotes and backslashes stays one JSON text.
    EXPECT_NE(SDKwrapper::ucTicketBody("a\"\\", 1).find(R"("data":{"sid":"a\"\\"}})"), std::string::npos);
}

// The types count as well as the values: a code given as the text "1" or an account given as a
// number yields an empty account, and so do missing parts, an array and text that is no JSON.
TEST_F(ChannelLoginTest, TheUcAnswerGivesTheAccountOnlyWithStateCodeOne) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"state":{"code":1},"data":{"accountId":"uc42"}})", "uc42"},
        {R"({"state":{"code":10},"data":{"accountId":"uc42"}})", ""},
        {R"({"state":{"code":"1"},"data":{"accountId":"uc42"}})", ""},
        {R"({"data":{"accountId":"uc42"}})", ""},
        {R"({"state":{"code":1},"data":{"accountId":42}})", ""},
        {R"({"state":{"code":1}})", ""},
        {R"([1,2])", ""},
        {"not json", ""},
    };
    for (const auto& [body, account] : cases) EXPECT_EQ(SDKwrapper::ucAccountId(body), account) << body;
}

TEST_F(ChannelLoginTest, UcChecksTheTicketThenLogsInTheAccount) {
    VersionManager::ChannelName = "uc";
    plantString("username", "old");
    loginFromJava(0, "abc123", "http://uc/check");
    stepFrames(12);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].request.url, "http://uc/check");
    answer(0, R"({"state":{"code":2},"data":{"accountId":"uc42"}})");
    EXPECT_EQ(held.size(), 1u);
    EXPECT_EQ(store().getString("username", ""), "old");

    loginFromJava(0, "abc123", "http://uc/check");
    stepFrames(12);
    ASSERT_EQ(held.size(), 2u);
    answer(1, R"({"state":{"code":1},"data":{"accountId":"uc 42"}})");
    EXPECT_EQ(store().getString("username", ""), "uc 42");
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[2].request.url, "http://h/zrelease/anysdk/login_uc.lua");
    EXPECT_EQ(held[2].request.body, withUuid("username=uc%2042&password=246810&uuid=77"));
}

TEST_F(ChannelLoginTest, TheJavaSideReadsThePublishedAccountAndToken) {
    SDKwrapper::getInstance()->init();
    plantString("username", "zhanggui");
    user().setToken("tok1");
    stepFrames(1);
    std::string name;
    std::string token;
    std::thread([&] {
        name = natives::nativeGetUserID();
        token = natives::nativeGetToken();
    }).join();
    EXPECT_EQ(name, "zhanggui");
    EXPECT_EQ(token, "tok1");
    EXPECT_EQ(natives::nativeGetNetIP(), "http://h/zrelease/");
}

TEST_F(ChannelLoginTest, TheReturnToTitleAndTheMusicSwitchTakeEffectOnTheGameThread) {
    std::thread([] {
        natives::nativeToBegin();
        natives::nativeSetMusic(false);
    }).join();
    // Both calls have returned by now, yet nothing may have changed, because the hub and the music
    // switch belong to the game thread. The next frame carries them out.
    EXPECT_TRUE(hub->calls.empty());
    EXPECT_TRUE(MusicManage::s_isMusic);
    stepFrames(1);
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"toBegin"}));
    EXPECT_FALSE(MusicManage::s_isMusic);
}

}  // namespace
}  // namespace platformtest
