#include <functional>

#include "engine/base/Log.h"
#include "game/platform/SPlatformMethod.h"
#include "game/platform/UMClickAgent.h"
#include "game/shell/UserData.h"
#include "game/shell/VersionManager.h"
#include "tests/platform/PlatformFixture.h"

namespace platformtest {
namespace {

constexpr const char* kSupport = engine::JavaBridge::kSupportClass;
constexpr const char* kText = "Ljava/lang/String;";

class JavaCallsTest : public PlatformFixture {};

// One operation: what it calls on the Java side, what it passes, what the Java method answers
// in the test and what the operation then gives back, and what it gives back when the method
// is missing.
struct SeamCase {
    const char* operation;
    std::function<std::string()> run;
    const char* className;
    const char* name;
    std::string signature;
    std::vector<engine::JavaValue> args;
    engine::JavaValue answer;
    std::string answered;
    std::string missing;
};

// Rows compare results as text, so a bool is spelled out here to fit beside numbers and strings.
std::string flag(bool on) { return on ? "true" : "false"; }

// Signatures are in JNI form, with the string type spliced in from kText: getManifestInfo becomes
// two string parameters and a string result. Operations that return nothing yield an empty string
// from their lambda, so their two expected results are both empty and only the recorded call tells
// the runs apart. getVersionCode shows a conversion: Java answers the int 42 and the caller gets
// the text "42".
std::vector<SeamCase> seamCases() {
    const std::string text(kText);
    return {
        {"isConnect", [] { return flag(SPlatformMethod::isConnect()); }, kSupport, "isConnect", "()Z", {}, true,
         "true", "false"},
        {"contenturl", [] { SPlatformMethod::contenturl("http://x/d"); return std::string(); }, kSupport,
         "contenturl", "(" + text + ")V", {std::string("http://x/d")}, {}, "", ""},
        {"getManifestInfo", [] { return SPlatformMethod::getManifestInfo("UMENG_CHANNEL", "null"); }, kSupport,
         "getManifestInfo", "(" + text + text + ")" + text, {std::string("UMENG_CHANNEL"), std::string("null")},
         std::string("qq"), "qq", ""},
        {"getVersionCode", [] { return SPlatformMethod::getVersionCode(); }, kSupport, "getVersionCode", "()I", {},
         42, "42", "1"},
        {"getVersionName", [] { return SPlatformMethod::getVersionName(); }, kSupport, "getVersionName",
         "()" + text, {}, std::string("2.1"), "2.1", ""},
        {"getApplicationName", [] { return SPlatformMethod::getApplicationName(); }, kSupport,
         "getApplicationName", "()" + text, {}, std::string("Huoguo"), "Huoguo", ""},
        {"getChannelName", [] { return SPlatformMethod::getChannelName(); }, "org/pay/SDKPay", "getChannelName",
         "()" + text, {}, std::string("uc"), "uc", ""},
        {"sdkLogin", [] { SPlatformMethod::sdkLogin(); return std::string(); }, "org/pay/SDKPay", "sdkLogin", "()V",
         {}, {}, "", ""},
        {"sdkLogin2", [] { SPlatformMethod::sdkLogin2(); return std::string(); }, "org/pay/SDKPay", "sdkLogin2",
         "()V", {}, {}, "", ""},
        {"sdkExit", [] { return std::to_string(SPlatformMethod::sdkExit()); }, "org/pay/SDKPay", "sdkExit", "()V",
         {}, {}, "0", "0"},
        {"sendReq", [] { SPlatformMethod::sendReq(2, "分享 &="); return std::string(); }, "org/tools/ShareUtil",
         "sendMsg", "(I" + text + ")V", {2, std::string("分享 &=")}, {}, "", ""},
        {"openKuaiWen", [] { SPlatformMethod::openKuaiWen(); return std::string(); }, "org/tools/GameTools",
         "OpenKuaiWen", "()V", {}, {}, "", ""},
        {"UMstartLevel", [] { UMClickAgent::UMstartLevel("guan_3"); return std::string(); },
         "org/tools/UMengTools", "UMstartLevel", "(" + text + ")V", {std::string("guan_3")}, {}, "", ""},
        {"UMfailLevel", [] { UMClickAgent::UMfailLevel("guan_4"); return std::string(); }, "org/tools/UMengTools",
         "UMfailLevel", "(" + text + ")V", {std::string("guan_4")}, {}, "", ""},
        {"UMfinishLevel", [] { UMClickAgent::UMfinishLevel("guan_5"); return std::string(); },
         "org/tools/UMengTools", "UMfinishLevel", "(" + text + ")V", {std::string("guan_5")}, {}, "", ""},
        {"UMpay", [] { UMClickAgent::UMpay(6, 60, 5); return std::string(); }, "org/tools/UMengTools", "UMpay",
         "(III)V", {6, 60, 5}, {}, "", ""},
        {"onEvent", [] { UMClickAgent::onEvent("zuanshiuse", "fuhuo"); return std::string(); },
         "org/tools/UMengTools", "clickAgentOnEvent", "(" + text + text + ")V",
         {std::string("zuanshiuse"), std::string("fuhuo")}, {}, "", ""},
    };
}

// Every operation reaches its exact Java method with its arguments and, when the method is
// missing, does nothing and gives its default.
TEST_F(JavaCallsTest, EachOperationCallsItsJavaMethodAndFallsBackToItsDefault) {
    sdk->userPlugin = false;  // the plug-ins take neither the login nor the exit
    for (const SeamCase& c : seamCases()) {
        SCOPED_TRACE(c.operation);
        // The first run has to meet a bridge without the row's method, so this comes before it and
        // record() after it. Recording any earlier would leave the default untested.
        engine::JavaBridge::getInstance()->clear();
        javaCalls.clear();
        EXPECT_EQ(c.run(), c.missing);
        record(c.className, c.name, c.signature, c.answer);
        EXPECT_EQ(c.run(), c.answered);
        // The list was emptied before both runs, so a count of one also proves that the run
        // without the method recorded no call. The assert stops the test before element 0 is read
        // from an empty list.
        ASSERT_EQ(javaCalls.size(), 1u);
        EXPECT_EQ(javaCalls[0].args, c.args);
    }
}

TEST_F(JavaCallsTest, AnAnswerOfTheWrongTypeIsTheDefault) {
    // The answer's type must match the signature, with no conversion: the text "7" is not parsed
    // for an int method, so the default "1" comes back, and the int 1 is not taken as true for a
    // bool method.
    record(kSupport, "getVersionCode", "()I", std::string("7"));
    record(kSupport, "isConnect", "()Z", 1);
    EXPECT_EQ(SPlatformMethod::getVersionCode(), "1");
    EXPECT_FALSE(SPlatformMethod::isConnect());
}

TEST_F(JavaCallsTest, TheRoleIsReportedOnlyOnTheUcChannel) {
    const std::string sig = "(Ljava/lang/String;Ljava/lang/String;II)V";
    // Recorded before the loop, so an empty call list means that the channel held the report back
    // and not that the method was missing.
    record("org/pay/SDKPay", "submit", sig);
    for (const char* channel : {"null", "anysdk", "qq", "kupai", ""}) {
        VersionManager::ChannelName = channel;
        SPlatformMethod::sdkSubmit("12", "掌柜", 9, -1);
    }
    EXPECT_TRUE(javaCalls.empty());
    VersionManager::ChannelName = "uc";
    SPlatformMethod::sdkSubmit("12", "掌柜", 9, -1);
    ASSERT_EQ(javaCalls.size(), 1u);
    // The last number is passed on as it is, even when negative: the -1 given to sdkSubmit arrives
    // as -1.
    EXPECT_EQ(javaCalls[0].args, (std::vector<engine::JavaValue>{std::string("12"), std::string("掌柜"), 9, -1}));
}

// A missing event method is logged once, not at every event, until the Java side answers again.
TEST_F(JavaCallsTest, AMissingEventMethodIsLoggedOnceUntilItAnswers) {
    std::vector<std::string> lines;
    engine::Log::setSink([&](engine::LogLevel, std::string_view line) {
        if (line.find("error to UMClickAgent::onEvent") != std::string_view::npos) lines.emplace_back(line);
    });
    const std::string text = kText;
    const auto answering = [&](bool on) {
        engine::JavaBridge::getInstance()->clear();
        if (on) record("org/tools/UMengTools", "clickAgentOnEvent", "(" + text + text + ")V", {});
    };
    answering(true);
    UMClickAgent::onEvent("zuanshiuse", "fuhuo");
    EXPECT_TRUE(lines.empty());
    answering(false);
    for (int i = 0; i < 3; ++i) UMClickAgent::onEvent("zuanshiuse", "fuhuo");
    EXPECT_EQ(lines.size(), 1u);
    answering(true);
    UMClickAgent::onEvent("zuanshiuse", "fuhuo");
    answering(false);
    UMClickAgent::onEvent("zuanshiuse", "fuhuo");
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(JavaCallsTest, AVideoOfferWithNoVideoServiceFailsAtOnceAndOnlyOnce) {
    int calls = 0;
    // Starts as true so that the false checked below can have come only from the callback.
    bool watched = true;
    SPlatformMethod::showVideo([&](bool w) {
        ++calls;
        watched = w;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(watched);
    // An empty callback must be accepted. The count staying at 1 also shows that the first
    // callback is not kept and called again by a later offer.
    SPlatformMethod::showVideo(nullptr);
    EXPECT_EQ(calls, 1);
}

// Each load of the server copy reports the role once its values are read.
TEST_F(JavaCallsTest, EachDataLoadReportsTheRole) {
    std::vector<std::string> reports;
    // The hook is static, so it is set before the load starts and sees the player model that the
    // load has just filled.
    UserData::onServerCopyLoaded = [&](const UserData& u) {
        reports.push_back(std::to_string(u.getuserID()) + " " + std::to_string(u.getGuanKaTh()));
    };
    user().setUserID(12);
    user().loadNetData(false);
    // The load leaves its request in held until the test answers it; without one, answer(0, ...)
    // would have nothing to reply to.
    ASSERT_FALSE(held.empty());
    // The body carries a status and no role values, so the report is expected to show the id 12
    // set above and whatever level the model holds afterwards.
    answer(0, R"({"result":{"status":1}})");
    EXPECT_EQ(reports, (std::vector<std::string>{"12 " + std::to_string(user().getGuanKaTh())}));
}

}  // namespace
}  // namespace platformtest
