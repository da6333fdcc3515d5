/*
 * Checks the table that lets game code call Java methods on a machine without Java. A handler is
 * registered under class, method name and signature, and a call returns its value, or an empty
 * result when nothing matches. The last part covers the other direction, in which calls from Java
 * threads are queued and run on the game thread at the next frame. The bridge is a single shared
 * object, so its handlers have to be cleared between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/services/JavaBridge.h"
#include "engine/services/PhoneStandIns.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::JavaBridge;
using engine::JavaValue;

class JavaBridgeTest : public testing::Test {
protected:
    // Handlers capture the locals of a test by reference, so they must not stay registered once
    // that test has returned.
    void TearDown() override { JavaBridge::getInstance()->clear(); }
    JavaBridge& bridge = *JavaBridge::getInstance();
};

TEST_F(JavaBridgeTest, CallsReachTheStandInWithTheirArguments) {
    std::vector<JavaValue> seen;
    bridge.registerStaticMethod("org/tools/UMengTools", "clickAgentOnEvent",
                                "(Ljava/lang/String;Ljava/lang/String;)V",
                                [&](const std::vector<JavaValue>& args) {
                                    seen = args;
                                    return JavaValue{};
                                });
    bridge.registerStaticMethod(JavaBridge::kSupportClass, "getVersionCode", "()I",
                                [](const auto&) { return JavaValue{7}; });
    bridge.registerStaticMethod(JavaBridge::kSupportClass, "isConnect", "()Z",
                                [](const auto&) { return JavaValue{true}; });

    const auto v = bridge.callStaticMethod("org/tools/UMengTools", "clickAgentOnEvent",
                                           "(Ljava/lang/String;Ljava/lang/String;)V",
                                           {std::string("zuanshiuse"), std::string("fuhuo")});
    // The result has two layers: an empty one means there is no such method, while a void method
    // gives a result that holds std::monostate.
    ASSERT_TRUE(v);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*v));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(std::get<std::string>(seen[1]), "fuhuo");
    EXPECT_EQ(std::get<int>(*bridge.callStaticMethod(JavaBridge::kSupportClass, "getVersionCode", "()I")), 7);
    EXPECT_TRUE(std::get<bool>(*bridge.callStaticMethod(JavaBridge::kSupportClass, "isConnect", "()Z")));
}

TEST_F(JavaBridgeTest, AnUnregisteredMethodIsMissing) {
    bridge.registerStaticMethod("org/pay/SDKPay", "getChannelName", "()Ljava/lang/String;",
                                [](const auto&) { return JavaValue{std::string("qq")}; });
    const struct {
        const char* cls;
        const char* name;
        const char* sig;
    } misses[] = {
        {"org/pay/SDKPay", "getChannelName", "()I"},  // another signature
        {"org/pay/SDKPay", "sdkLogin", "()V"},
        {"org/pay/Other", "getChannelName", "()Ljava/lang/String;"},
    };
    for (const auto& m : misses) {
        EXPECT_FALSE(bridge.callStaticMethod(m.cls, m.name, m.sig)) << m.name << m.sig;
        EXPECT_FALSE(bridge.hasStaticMethod(m.cls, m.name, m.sig));
    }
    EXPECT_TRUE(bridge.hasStaticMethod("org/pay/SDKPay", "getChannelName", "()Ljava/lang/String;"));
    bridge.clear();
    EXPECT_FALSE(bridge.callStaticMethod("org/pay/SDKPay", "getChannelName", "()Ljava/lang/String;"));
}

TEST_F(JavaBridgeTest, AStandInMayReplaceItselfWhileItRuns) {
    int calls = 0;
    // The bridge has to keep the running handler alive while its entry is replaced. The first call
    // still returns 1 from the old handler and the second returns 2 from the new one, so the
    // counter stays at 1.
    bridge.registerStaticMethod("c", "m", "()I", [&](const auto&) {
        ++calls;
        bridge.registerStaticMethod("c", "m", "()I", [](const auto&) { return JavaValue{2}; });
        return JavaValue{1};
    });
    EXPECT_EQ(std::get<int>(*bridge.callStaticMethod("c", "m", "()I")), 1);
    EXPECT_EQ(std::get<int>(*bridge.callStaticMethod("c", "m", "()I")), 2);
    EXPECT_EQ(calls, 1);
}

TEST_F(JavaBridgeTest, PhoneStandInsAnswerFromTheSettings) {
    engine::PhoneSettings phone;
    phone.channelName = "anysdk";
    phone.versionCode = 12;
    phone.versionName = "1.2.0";
    phone.applicationName = "Huoguo";
    phone.manifest["UMENG_CHANNEL"] = "qq";
    phone.networkConnected = false;
    // Registers handlers that answer from these settings, so the fields have to be filled in
    // before the call.
    engine::registerPhoneStandIns(phone);

    const char* support = JavaBridge::kSupportClass;
    const std::string s = "()Ljava/lang/String;";
    const std::string manifest = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
    auto text = [&](const char* cls, const char* name, const std::string& sig, std::vector<JavaValue> args = {}) {
        // Dereferences the result without a check, so the method must be registered; std::get
        // throws if the value is not a string.
        return std::get<std::string>(*bridge.callStaticMethod(cls, name, sig, args));
    };
    EXPECT_FALSE(std::get<bool>(*bridge.callStaticMethod(support, "isConnect", "()Z")));
    EXPECT_EQ(std::get<int>(*bridge.callStaticMethod(support, "getVersionCode", "()I")), 12);
    EXPECT_EQ(text(support, "getVersionName", s), "1.2.0");
    EXPECT_EQ(text(support, "getApplicationName", s), "Huoguo");
    EXPECT_EQ(text("org/pay/SDKPay", "getChannelName", s), "anysdk");
    // The first argument is the manifest key and the second the value to return when that key is
    // absent, which is why OTHER gives the text null.
    EXPECT_EQ(text(support, "getManifestInfo", manifest, {std::string("UMENG_CHANNEL"), std::string("null")}), "qq");
    EXPECT_EQ(text(support, "getManifestInfo", manifest, {std::string("OTHER"), std::string("null")}), "null");
    EXPECT_EQ(text(support, "getManifestInfo", manifest, {}), "");  // bad arguments never crash
}

}  // namespace

namespace {

// Needs the engine fixture, since posted calls run when a frame is stepped.
class JavaThreadTest : public engine::testing::EngineFixture {};

TEST_F(JavaThreadTest, CallsFromJavaThreadsRunOnTheGameThreadAtTheNextFrame) {
    const auto gameThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::thread java([&] {
        // The vector needs no lock: this thread just queues the calls, and the game thread is the
        // one that appends to it.
        for (int i = 0; i < 3; ++i) JavaBridge::postFromJava([&] { ranOn.push_back(std::this_thread::get_id()); });
    });
    // Joining first proves that the calls were posted before the check below, so an empty list
    // means they are waiting for a frame.
    java.join();
    EXPECT_TRUE(ranOn.empty());
    // One frame is enough for the three queued calls.
    stepFrames(1);
    ASSERT_EQ(ranOn.size(), 3u);
    for (const auto& id : ranOn) EXPECT_EQ(id, gameThread);
}

}  // namespace
