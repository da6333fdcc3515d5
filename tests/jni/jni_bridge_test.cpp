/*
 * Runs the game's platform calls against a real Java VM in the test process, in both directions.
 * One VM is made on first use and kept for all tests, with its printed output captured and its JNI
 * function table replaced by one that counts held strings and open local frames. Each test
 * installs the JNI backend, calls through the game's platform classes or the bridge, and compares
 * the results with what the Java test classes recorded. Tear-down then requires both counts to be
 * back at zero. Calls that Java makes from its own threads are followed until a frame has carried
 * them out.
 */
#include <jni.h>
#include <jvmti.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "game/platform/PluginChannel.h"
#include "game/platform/SDKwrapper.h"
#include "game/platform/SPlatformMethod.h"
#include "game/platform/UMClickAgent.h"
#include "game/platform/jni/JniBackend.h"
#include "game/shell/MusicManage.h"
#include "game/shell/VersionManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RecordingHub.h"

// The VM handles its own SIGSEGV (null checks, safepoints) and keeps its allocations for the
// life of the process: under the address sanitizer that signal is left to it and no leak check
// runs at exit.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"; }

namespace {

// What the VM printed (its -Xcheck:jni warnings among it).
std::mutex g_outputMutex;
// Never emptied, so it holds what the VM has printed since it was created, across all tests run so
// far.
std::string g_output;

// Stands in for the VM's vfprintf. Text beyond 1023 characters is cut from the record, while the
// return value is still the full length, as vfprintf's callers expect. The lock is needed because
// the VM may print from several threads.
jint JNICALL capture(FILE*, const char* format, va_list args) {
    char line[1024];
    const int n = std::vsnprintf(line, sizeof line, format, args);
    const std::lock_guard lock(g_outputMutex);
    g_output += line;
    return n;
}

std::string vmOutput() {
    const std::lock_guard lock(g_outputMutex);
    return g_output;
}

// What native code holds of the VM: the string contents it took and has not released, and the
// local frames it pushed and has not popped. Every JNI environment's table is replaced by one
// that counts them and passes each call on to the VM's own function.
std::atomic<int> g_heldStrings{0};
// Both counts are atomic because Java threads call into native code too.
std::atomic<int> g_openFrames{0};
// The VM's own functions, copied before the table is changed. The counting functions forward
// through this copy, so it must be filled before any of them can run.
JNINativeInterface_ g_vmFunctions;

// Counts the contents a Get hands out and its Release takes back.
template <auto Get, auto Release, typename Chars>
struct Counted {
    static Chars JNICALL get(JNIEnv* env, jstring text, jboolean* isCopy) {
        Chars chars = (g_vmFunctions.*Get)(env, text, isCopy);
        // A Get that fails returns null and is owed no Release, so it isn't counted.
        if (chars) ++g_heldStrings;
        return chars;
    }
    static void JNICALL release(JNIEnv* env, jstring text, Chars chars) {
        --g_heldStrings;
        (g_vmFunctions.*Release)(env, text, chars);
    }
};
using CountedChars = Counted<&JNINativeInterface_::GetStringChars, &JNINativeInterface_::ReleaseStringChars, const jchar*>;
using CountedUtf = Counted<&JNINativeInterface_::GetStringUTFChars, &JNINativeInterface_::ReleaseStringUTFChars, const char*>;
using CountedCritical =
    Counted<&JNINativeInterface_::GetStringCritical, &JNINativeInterface_::ReleaseStringCritical, const jchar*>;

jint JNICALL pushLocalFrame(JNIEnv* env, jint capacity) {
    const jint result = g_vmFunctions.PushLocalFrame(env, capacity);
    // A failed push opens no frame and must have no matching pop, so only a success counts.
    if (result == JNI_OK) ++g_openFrames;
    return result;
}
jobject JNICALL popLocalFrame(JNIEnv* env, jobject result) {
    --g_openFrames;
    return g_vmFunctions.PopLocalFrame(env, result);
}

// Puts the counting functions into every JNI environment of jvm, now and to come; false when its
// tool interface refuses.
bool countHeldReferences(JavaVM* jvm) {
    jvmtiEnv* tools = nullptr;
    if (jvm->GetEnv(reinterpret_cast<void**>(&tools), JVMTI_VERSION_1_2) != JNI_OK) return false;
    jniNativeInterface* table = nullptr;
    if (tools->GetJNIFunctionTable(&table) != JVMTI_ERROR_NONE) return false;
    // The copy has to come before the assignments below. Taken afterwards it would hold the
    // counting functions, and each of them would call itself without end.
    g_vmFunctions = *table;
    table->GetStringChars = CountedChars::get;
    table->ReleaseStringChars = CountedChars::release;
    table->GetStringUTFChars = CountedUtf::get;
    table->ReleaseStringUTFChars = CountedUtf::release;
    table->GetStringCritical = CountedCritical::get;
    table->ReleaseStringCritical = CountedCritical::release;
    table->PushLocalFrame = pushLocalFrame;
    table->PopLocalFrame = popLocalFrame;
    const bool set = tools->SetJNIFunctionTable(table) == JVMTI_ERROR_NONE;
    // GetJNIFunctionTable hands out memory that the caller must give back. SetJNIFunctionTable
    // copies the contents, so the table can be freed straight away, whether or not setting it
    // worked.
    tools->Deallocate(reinterpret_cast<unsigned char*>(table));
    return set;
}

// The process's one VM, made on first use with the test classes and every JNI check on.
JavaVM* vm() {
    // The static initialiser runs once. A failure is remembered as well: later calls return the
    // same null and don't try again.
    static JavaVM* made = [] {
        // The option points into this string, so the string must live until the VM has been
        // created.
        std::string classPath = std::string("-Djava.class.path=") + HUOGUO_JNI_CLASSES;
        JavaVMOption options[3];
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        // For this option the VM takes the function from extraInfo; the option string only names
        // the hook.
        options[2].optionString = const_cast<char*>("vfprintf");
        options[2].extraInfo = reinterpret_cast<void*>(&capture);
        JavaVMInitArgs init{};
        init.version = JNI_VERSION_1_8;
        init.nOptions = 3;
        init.options = options;
        // An option the VM doesn't know makes creation fail, so the tests can't run with the
        // checks silently missing.
        init.ignoreUnrecognized = JNI_FALSE;
        JavaVM* jvm = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&jvm, reinterpret_cast<void**>(&env), &init) != JNI_OK) return static_cast<JavaVM*>(nullptr);
        // A VM whose calls can't be counted is reported as none, which stops each test in SetUp.
        return countHeldReferences(jvm) ? jvm : nullptr;
    }();
    return made;
}

// Gives the environment of the calling thread. The thread that created the VM is attached to it;
// on an unattached thread GetEnv gives null.
JNIEnv* env() {
    void* e = nullptr;
    vm()->GetEnv(&e, JNI_VERSION_1_8);
    return static_cast<JNIEnv*>(e);
}

class JniBridgeTest : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_NE(vm(), nullptr);
        // Cleared before this test makes its first Java call, so that a leak in one test isn't
        // charged to the next.
        g_heldStrings = 0;
        g_openFrames = 0;
        platform::JniBackend(vm()).install();
        hub = std::make_unique<support::RecordingHub>();
        // Both singletons are dropped here and again in TearDown, so no state such as a loaded
        // plugin channel passes between tests.
        Singleton<SDKwrapper>::destroyInstance();
        Singleton<PluginChannel>::destroyInstance();
        // The VM outlives the test, so the Java side's mode is put back to normal and the calls
        // recorded so far are taken and thrown away.
        call("org/huoguo/test/Calls", "setMode", "(Ljava/lang/String;)V", {std::string()});
        calls();
    }
    void TearDown() override {
        // Each call gave back what it took: no string contents held, no local frame left open.
        EXPECT_EQ(g_heldStrings.load(), 0);
        EXPECT_EQ(g_openFrames.load(), 0);
        Singleton<SDKwrapper>::destroyInstance();
        Singleton<PluginChannel>::destroyInstance();
        hub.reset();
        GameFixture::TearDown();
    }
    // The result is empty when the call fails, which is how the tests below tell a failure from a
    // returned value.
    static std::optional<engine::JavaValue> call(const std::string& c, const std::string& n, const std::string& s,
                                                 const std::vector<engine::JavaValue>& args = {}) {
        return engine::JavaBridge::getInstance()->callStaticMethod(c, n, s, args);
    }
    static void mode(const std::string& m) { call("org/huoguo/test/Calls", "setMode", "(Ljava/lang/String;)V", {m}); }
    // The Java side's calls since the last look.
    static std::string calls() {
        const auto taken = call("org/huoguo/test/Calls", "take", "()Ljava/lang/String;");
        // "<missing>" keeps a failed call apart from an empty record.
        return taken ? std::get<std::string>(*taken) : "<missing>";
    }

    std::unique_ptr<support::RecordingHub> hub;
};

TEST_F(JniBridgeTest, TheGamesCallsReachTheJavaClasses) {
    EXPECT_TRUE(SPlatformMethod::isConnect());
    EXPECT_EQ(SPlatformMethod::getVersionCode(), "17");
    EXPECT_EQ(SPlatformMethod::getVersionName(), "2.0.1");
    EXPECT_EQ(SPlatformMethod::getChannelName(), "kupai");
    EXPECT_EQ(SPlatformMethod::getManifestInfo("UMENG_CHANNEL", "null"), "UMENG_CHANNEL");
    SPlatformMethod::sendReq(2, "来吃火锅");
    SPlatformMethod::openKuaiWen();
    UMClickAgent::onEvent("zuanshiuse", "fuhuo");
    UMClickAgent::UMpay(6, 60, 5);
    VersionManager::ChannelName = "uc";
    SPlatformMethod::sdkSubmit("12", "掌柜", 9, -1);
    // The record is compared as one text, so order matters as well as content. The version and
    // channel getters leave no line in it.
    EXPECT_EQ(calls(),
              "isConnect\ngetManifestInfo UMENG_CHANNEL null\nsendMsg 2 来吃火锅\nOpenKuaiWen\nevent zuanshiuse fuhuo\n"
              "pay 6 60 5\nsubmit 12 掌柜 9 -1");
}

TEST_F(JniBridgeTest, AMissingMethodOrClassIsTheDefaultAndTheNextCallWorks) {
    // Four ways to fail: an unknown method, a known method with the wrong return type, an unknown
    // class, and a number passed where the signature wants a string.
    EXPECT_FALSE(call("org/pay/SDKPay", "noSuchMethod", "()V"));
    EXPECT_FALSE(call("org/pay/SDKPay", "getChannelName", "()I"));
    EXPECT_FALSE(call("org/pay/NoSuchClass", "x", "()V"));
    EXPECT_FALSE(call("org/pay/SDKPay", "submit", "(Ljava/lang/String;)V", {1}));
    // A failed JNI lookup leaves a Java exception pending, and most JNI functions must not be
    // called while one is. The bridge has to clear it for the next call to work.
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_EQ(SPlatformMethod::getChannelName(), "kupai");
}

TEST_F(JniBridgeTest, AJavaThrowIsClearedAndGivesTheDefault) {
    mode("throw");
    // The normal answer is "17", so "1" can only be the default used when the call fails.
    EXPECT_EQ(SPlatformMethod::getVersionCode(), "1");
    EXPECT_FALSE(env()->ExceptionCheck());
    SPlatformMethod::sdkLogin();
    EXPECT_FALSE(env()->ExceptionCheck());
    mode("");
    // The call was recorded although it threw: Java was reached, and only its exception was
    // dropped.
    EXPECT_EQ(calls(), "sdkLogin");
    EXPECT_EQ(SPlatformMethod::getVersionCode(), "17");
}

TEST_F(JniBridgeTest, ANullJavaStringIsEmptyText) {
    mode("null");
    EXPECT_EQ(SPlatformMethod::getVersionName(), "");
    // The default "d" is not used here. A null string from a call that worked counts as an empty
    // answer, not as a failure.
    EXPECT_EQ(SPlatformMethod::getManifestInfo("k", "d"), "");
}

TEST_F(JniBridgeTest, TextsOutsideTheBasicPlaneSurviveBothWays) {
    // The emoji and the clef lie above U+FFFF. Java holds each as a surrogate pair, and JNI's
    // modified UTF-8 writes such a pair as six bytes where standard UTF-8 has four, so a plain
    // pass-through would not give back the same text.
    const std::string name = "火锅😀店𝄞";
    EXPECT_EQ(SPlatformMethod::getManifestInfo(name, "x"), name);
    EXPECT_EQ(SPlatformMethod::getApplicationName(), "火锅店");
    // A malformed byte becomes one replacement character, not a cut text.
    EXPECT_EQ(SPlatformMethod::getManifestInfo("a\xFF" "b", "x"), "a\xEF\xBF\xBD" "b");
}

TEST_F(JniBridgeTest, ManyCallsUnderTheJniChecksLeaveNoWarning) {
    for (int i = 0; i < 100000; ++i) {
        // Java echoes the key, a "k" and one digit, so each answer has two characters. With 100000
        // rounds, even a small leak per call would add up.
        const std::string text = SPlatformMethod::getManifestInfo(std::string("k").append(std::to_string(i % 10)), "d");
        if (text.size() != 2) FAIL() << i << ": " << text;
    }
    EXPECT_EQ(SPlatformMethod::getVersionCode(), "17");
    calls();
    const std::string output = vmOutput();
    // The output reaches back to the creation of the VM, so a warning caused by an earlier test in
    // the same process fails this one too.
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
}

TEST_F(JniBridgeTest, TheNativesResolveByNameAndSignatureAndActOnTheGameThread) {
    ASSERT_TRUE(platform::registerNatives(env()));
    SDKwrapper::getInstance()->init();
    plantString("username", "掌柜😀");
    user().setToken("tok");
    engine::Settings settings;
    settings.server = "http://h/";
    engine::Settings::set(settings);
    stepFrames(1);
    const auto read = call("org/pay/SDKPay", "readFromThread", "()Ljava/lang/String;");
    ASSERT_TRUE(read);
    // Java reads these values on a thread of its own: the saved user name, the token, and the
    // server address with "zrelease/" added.
    EXPECT_EQ(std::get<std::string>(*read), "掌柜😀|tok|http://h/zrelease/");

    VersionManager::ChannelName = "kupai";
    call("org/pay/SDKPay", "loginFromThread", "(ILjava/lang/String;Ljava/lang/String;)V", {0, std::string("😀"), std::string()});
    // The login started on a Java thread turns into a request only as frames run. The fixture
    // holds that request, so its body can be examined.
    stepFrames(10);
    ASSERT_EQ(held.size(), 1u);
    // The emoji arrives as its four UTF-8 bytes, percent-encoded. Six encoded bytes here would
    // mean that modified UTF-8 had leaked through.
    EXPECT_EQ(held[0].request.body, "sid=%F0%9F%98%80&uuid=" + std::to_string(user().getuuid()));

    hub->calls.clear();
    call("org/pay/SDKPay", "toBeginAndMuteFromThread", "()V");
    call("org/pay/wrapper", "initFromThread", "()V");
    // The Java thread has made its call, but the channel isn't loaded yet: the work waits for the
    // game thread, and the single frame below carries it out.
    EXPECT_FALSE(PluginChannel::getInstance()->isLoaded());
    stepFrames(1);
    // The exact comparison also shows that the hub was called once and not again.
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"toBegin"}));
    EXPECT_FALSE(MusicManage::s_isMusic);
    EXPECT_TRUE(PluginChannel::getInstance()->isLoaded());
    EXPECT_FALSE(env()->ExceptionCheck());
}

}  // namespace
