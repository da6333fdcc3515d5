#include <algorithm>

#include "engine/base/RefPtr.h"
#include "game/platform/PluginChannel.h"
#include "game/platform/SPlatformMethod.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/VersionManager.h"
#include "tests/platform/PlatformFixture.h"

namespace platformtest {
namespace {

class PluginChannelTest : public PlatformFixture {
protected:
    // Asks for the instance at every use, because some tests destroy it between cases and a kept
    // reference would go stale.
    PluginChannel& channel() { return *PluginChannel::getInstance(); }
    // A report from the SDK's thread, acted on at the next frame.
    void report(int code) {
        sdk->reportFromThread(code, "secret message");
        stepFrames(1);
    }
    // Searches everything the SDK has taken since the test began, since reading taken() does not
    // empty it. The list is held in a local so that both iterators belong to the same one.
    bool took(const std::string& call) {
        const auto calls = sdk->taken();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

TEST_F(PluginChannelTest, LoadingInitialisesTheSdkAndStartsItsPlugins) {
    engine::Settings settings;
    settings.anysdk.appKey = "KEY";
    engine::Settings::set(settings);
    channel().loadPlugins();
    // Comparing the whole list fixes the order as well as the content: initialising with the key
    // from the settings comes first and starting push comes last.
    EXPECT_EQ(sdk->taken(), (std::vector<std::string>{"init KEY", "loadAllPlugins", "setUserListener", "capture 1",
                                                      "continue 15000", "startTimedEvent Load", "setPushListener",
                                                      "startPush"}));
    EXPECT_TRUE(channel().isLoaded());
    EXPECT_TRUE(VersionManager::isAnysdkLogin);
}

TEST_F(PluginChannelTest, TheSdkLoginIsChosenOnlyWithAUserPluginAndWithoutPlugin92) {
    struct Case {
        std::vector<std::string> plugins;
        bool userPlugin;
        bool sdkLogin;
    };
    for (const Case& c : {Case{{"1", "92"}, true, false}, Case{{"1"}, true, true}, Case{{}, false, false}}) {
        Singleton<PluginChannel>::destroyInstance();
        // The flag is static and would carry over: the second row turns it on, and the third, with
        // no user plug-in, expects it off.
        VersionManager::isAnysdkLogin = false;
        sdk->plugins = c.plugins;
        sdk->userPlugin = c.userPlugin;
        channel().loadPlugins();
        EXPECT_EQ(VersionManager::isAnysdkLogin, c.sdkLogin) << c.plugins.size();
    }
}

TEST_F(PluginChannelTest, LoginGoesThroughThePluginsOnceLoadedElseToTheJavaSide) {
    record("org/pay/SDKPay", "sdkLogin", "()V");
    SPlatformMethod::sdkLogin();
    EXPECT_EQ(javaCalls.size(), 1u);
    channel().loadPlugins();
    SPlatformMethod::sdkLogin();
    SPlatformMethod::sdkLogin2();
    // Still the single Java call made before loading; the two logins after it show up in the SDK's
    // list instead.
    EXPECT_EQ(javaCalls.size(), 1u);
    const auto calls = sdk->taken();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "login"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "logEvent login"), 2);
}

struct ExitCase {
    const char* channel;
    bool userPlugin;
    bool exitSupported;
    std::vector<int> presses;  // what Exit gives at each Back press
};

TEST_F(PluginChannelTest, ExitTable) {
    // Exit gives 0 if the user plug-in is missing, if exit is unsupported, or on channel 000023
    // even with both present. Otherwise it gives 1 at every press. Channel 000020 also gives 1
    // each time, though the next test shows that some of those presses reach no plug-in.
    const std::vector<ExitCase> cases = {
        {"000255", false, true, {0}},
        {"000023", true, true, {0}},
        {"000255", true, false, {0}},
        {"000255", true, true, {1, 1}},
        {"000020", true, true, {1, 1, 1, 1}},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.channel);
        Singleton<PluginChannel>::destroyInstance();
        sdk->channel = c.channel;
        sdk->userPlugin = c.userPlugin;
        sdk->supported = c.exitSupported ? std::set<std::string>{"exit"} : std::set<std::string>{};
        std::vector<int> got;
        for (std::size_t i = 0; i < c.presses.size(); ++i) got.push_back(channel().Exit());
        EXPECT_EQ(got, c.presses);
    }
}

TEST_F(PluginChannelTest, OnChannel000020TheSecondBackDoesNothingUnlessAReportCameBetween) {
    sdk->channel = "000020";
    record("org/pay/SDKPay", "sdkExit", "()V");
    channel().loadPlugins();
    auto exits = [&] {
        const auto calls = sdk->taken();
        return std::count(calls.begin(), calls.end(), "callFunction exit");
    };
    // The count of SDK exits over four presses runs 1, 1, 2, 3. The second press is swallowed and
    // the third goes through; the fourth would be swallowed in its turn, but the report in between
    // resets that. The result is non-zero even for a swallowed press, so the Java exit recorded
    // above is not called.
    EXPECT_NE(SPlatformMethod::sdkExit(), 0);
    EXPECT_EQ(exits(), 1);
    EXPECT_NE(SPlatformMethod::sdkExit(), 0);
    EXPECT_EQ(exits(), 1);
    EXPECT_NE(SPlatformMethod::sdkExit(), 0);
    EXPECT_EQ(exits(), 2);
    report(6);
    EXPECT_NE(SPlatformMethod::sdkExit(), 0);
    EXPECT_EQ(exits(), 3);
    EXPECT_TRUE(javaCalls.empty());
}

struct ReportCase {
    int code;
    const char* channel;
    std::vector<std::string> hubCalls;
    const char* sdkCall;  // a call the SDK must have taken, or null
};

TEST_F(PluginChannelTest, ReportsFromTheSdkThreadActOnTheGameThread) {
    // Code 16 depends on the channel: 000054 goes back to the title, 000466 asks the SDK to log
    // out, and 000255 does nothing. Codes 4, 6 and the unknown 99 leave both the hub and the SDK
    // untouched.
    const std::vector<ReportCase> cases = {
        {3, "000255", {"qiPao 连接超时，请检查网络"}, nullptr},
        {7, "000255", {"toBegin"}, "callFunction hideToolBar"},
        {15, "000255", {"toBegin"}, "callFunction hideToolBar"},
        {16, "000054", {"toBegin"}, "callFunction hideToolBar"},
        {16, "000466", {}, "callFunction logout"},
        {16, "000255", {}, nullptr},
        {4, "000255", {}, nullptr},
        {6, "000255", {}, nullptr},
        {99, "000255", {}, nullptr},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.code);
        hub->calls.clear();
        sdk->channel = c.channel;
        channel().loadPlugins();
        // Taken after loadPlugins, so that the calls made by loading are not mistaken for the
        // effect of the report.
        const std::size_t before = sdk->taken().size();
        sdk->reportFromThread(c.code, "m");
        // Nothing may happen before the frame is stepped: the report has to wait for the game
        // thread.
        EXPECT_TRUE(hub->calls.empty());
        stepFrames(1);
        EXPECT_EQ(hub->calls, c.hubCalls);
        const auto taken = sdk->taken();
        if (c.sdkCall) {
            EXPECT_NE(std::find(taken.begin() + static_cast<long>(before), taken.end(), c.sdkCall), taken.end());
        } else {
            EXPECT_EQ(taken.size(), before);
        }
    }
}

TEST_F(PluginChannelTest, TheExitPageConfirmedEndsTheGame) {
    channel().loadPlugins();
    report(PluginChannel::kExitPage);
    EXPECT_TRUE(director()->hasEnded());
}

TEST_F(PluginChannelTest, ALoginSuccessWithoutATitleScreenReturnsToIt) {
    channel().loadPlugins();
    report(PluginChannel::kLoginSuccess);
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"toBegin"}));
    EXPECT_TRUE(took("callFunction hideToolBar"));
    // No server request may be sent when there is no title screen to carry the login on.
    EXPECT_TRUE(held.empty());
}

TEST_F(PluginChannelTest, ALoginSuccessOnTheTitleScreenLogsTheSdkUserInAndShowsTheToolBar) {
    const engine::RefPtr<MenuLayer> title = MenuLayer::create();
    hub->titleScreen = title.get();
    sdk->channel = "000255";
    sdk->user = "u&1";
    channel().loadPlugins();
    report(PluginChannel::kLoginSuccess);
    ASSERT_EQ(requestsTo("user/user_login.lua").size(), 1u);
    EXPECT_EQ(lastBody("user/user_login.lua"), "username=u%261&password=000255&uuid=" + std::to_string(user().getuuid()));
    EXPECT_TRUE(took("callFunction showToolBar 1"));
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"toDengDai"}));
    // The answer goes to the title screen, which reads it as its own login's.
    answerLast("user/user_login.lua", R"({"result":{"status":0,"message":"m"}})");
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"toDengDai", "titleLoginAnswer user/user_login.lua"}));
    hub->titleScreen = nullptr;
}

TEST_F(PluginChannelTest, ALoginSuccessOnChannel999999LoadsTheDataAndStartsTheTitlesLoad) {
    const engine::RefPtr<MenuLayer> title = MenuLayer::create();
    hub->titleScreen = title.get();
    sdk->channel = "999999";
    channel().loadPlugins();
    held.clear();
    report(PluginChannel::kLoginSuccess);
    EXPECT_TRUE(requestsTo("user/user_login.lua").empty());
    EXPECT_EQ(requestsTo("user/data.lua").size(), 1u);
    // The data and the reward check are asked for, each behind the waiting overlay.
    EXPECT_EQ(requestsTo("user/gengxinjiangli.lua").size(), 1u);
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"toDengDai", "toDengDai", "titleBeginLoad"}));
    EXPECT_TRUE(took("callFunction showToolBar 1"));
    hub->titleScreen = nullptr;
}

}  // namespace
}  // namespace platformtest
