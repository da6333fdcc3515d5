/*
 * These tests pin down how the JSON settings are read, refused and put in force. Settings::load
 * reads a file and Settings::parse takes text already in memory; both give a result that tests
 * false on failure and put one message into the caller's error string. Fields missing from the
 * text keep their defaults. Settings::set and Settings::get share one current value for the whole
 * process, so the test that changes it also puts the defaults back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/services/Settings.h"

namespace {

using engine::Settings;

std::string sourceDir() {
    // getenv gives null when the variable is unset; the tests then expect to run from the source
    // root, since the path becomes ./res/settings.json.
    const char* dir = std::getenv("HUOGUO_SOURCE_DIR");
    return dir ? dir : ".";
}

TEST(Settings, TheShippedFileLoads) {
    std::string error;
    const auto s = Settings::load(sourceDir() + "/res/settings.json", error);
    ASSERT_TRUE(s) << error;
    // rfind with start 0 can match only at position 0, so this is a "starts with" check. Together
    // with the next line it fixes the shape of the address: scheme in front, slash at the end.
    EXPECT_EQ(s->server.rfind("http://", 0), 0u);
    EXPECT_EQ(s->server.back(), '/');
    EXPECT_EQ(s->httpTimeout, 30.0);
    EXPECT_EQ(s->httpMaxAnswerBytes, 4 * 1024 * 1024);
    EXPECT_FALSE(s->downloadAddress.empty());
    EXPECT_FALSE(s->phone.channelName.empty());
    EXPECT_EQ(s->phone.versionCode, 1);
    EXPECT_FALSE(s->phone.versionName.empty());
    EXPECT_FALSE(s->phone.applicationName.empty());
    EXPECT_EQ(s->phone.manifest.count("UMENG_CHANNEL"), 1u);
    EXPECT_TRUE(s->phone.networkConnected);
    EXPECT_EQ(s->anysdk.appKey.size(), 36u);
    EXPECT_EQ(s->anysdk.appSecret.size(), 32u);
    EXPECT_EQ(s->anysdk.privateKey.size(), 32u);
    EXPECT_FALSE(s->anysdk.loginServer.empty());
    EXPECT_EQ(s->uc.apiKey.size(), 32u);
    EXPECT_EQ(s->uc.password.size(), 6u);
}

TEST(Settings, UnknownKeysAreIgnoredAndMissingOnesKeepTheirDefaults) {
    std::string error;
    const auto s = Settings::parse(
        R"({"server": "http://h/", "future": {"x": [1, 2]}, "phone": {"channelName": "qq", "later": 5}})",
        "s.json", error);
    // ASSERT stops the test here on failure; the lines below dereference s.
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->server, "http://h/");
    EXPECT_EQ(s->phone.channelName, "qq");
    // The phone object is present but has no versionCode, so defaults are filled in field by
    // field, not object by object.
    EXPECT_EQ(s->phone.versionCode, 1);
    EXPECT_EQ(s->phone.versionName, "1.0.0");
    EXPECT_TRUE(s->phone.networkConnected);
    EXPECT_EQ(s->httpTimeout, 30.0);
    EXPECT_EQ(s->httpMaxAnswerBytes, 4 * 1024 * 1024);
    EXPECT_TRUE(s->uc.apiKey.empty());
}

TEST(Settings, AMalformedFileGivesOneLineNamingTheFile) {
    // Byte positions count from 0: "{" fails at 1, just past its only byte, and "{} trailing"
    // fails at 3, the index of the t. 1e9 is refused although its value is whole, and 4294967296
    // is 2^32, one more than 32 bits can hold.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {"{", "my.json: not valid JSON at byte 1"},
        {"{} trailing", "my.json: not valid JSON at byte 3"},
        {"", "my.json: not valid JSON at byte 0"},
        {"[]", "my.json: the top level must be an object"},
        {R"({"httpTimeout": "30"})", R"(my.json: "httpTimeout" must be a number)"},
        {R"({"httpTimeout": 0})", R"(my.json: "httpTimeout" must be above 0)"},
        {R"({"httpTimeout": 1e300})", R"(my.json: "httpTimeout" must be at most 86400 seconds)"},
        {R"({"httpMaxAnswerBytes": 0})", R"(my.json: "httpMaxAnswerBytes" must be above 0)"},
        {R"({"httpMaxAnswerBytes": 1e9})", R"(my.json: "httpMaxAnswerBytes" must be a whole number)"},
        {R"({"httpMaxAnswerBytes": 4294967296})", R"(my.json: "httpMaxAnswerBytes" must be a whole number)"},
        {R"({"server": 8080})", R"(my.json: "server" must be a string)"},
        {R"({"phone": []})", R"(my.json: "phone" must be an object)"},
        {R"({"phone": {"versionCode": 1.5}})", R"(my.json: "phone.versionCode" must be a whole number)"},
        {R"({"phone": {"networkConnected": 1}})", R"(my.json: "phone.networkConnected" must be true or false)"},
        {R"({"phone": {"manifest": {"UMENG_CHANNEL": 7}}})", R"(my.json: "phone.manifest.UMENG_CHANNEL" must be a string)"},
        {R"({"uc": {"gameId": "12"}})", R"(my.json: "uc.gameId" must be a whole number)"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Settings::parse(c.json, "my.json", error)) << c.json;
        // Only the start of the message is compared, so the parser may add details after it, as
        // long as they stay on the same line.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.json << " -> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    std::string error;
    // A text cut short by a NUL byte is refused; a byte-order mark is skipped.
    using namespace std::string_literals;
    // The s suffix makes a std::string of the full length, so the NUL and the junk behind it reach
    // parse. A plain literal would be cut at the NUL and look valid.
    EXPECT_FALSE(Settings::parse("{\"server\": \"http://a/\"}\0junk"s, "my.json", error));
    EXPECT_EQ(error, "my.json: not valid JSON: the text holds a NUL byte");
    EXPECT_TRUE(Settings::parse("\xEF\xBB\xBF{\"server\": \"http://a/\"}", "my.json", error)) << error;
    EXPECT_FALSE(Settings::load("/nonexistent/settings.json", error));
    EXPECT_EQ(error, "/nonexistent/settings.json: cannot be read");
}

TEST(Settings, TheSettingsInForceCanBeReplaced) {
    Settings s;
    s.server = "http://example.test/";
    Settings::set(s);
    EXPECT_EQ(Settings::get().server, "http://example.test/");
    // An empty initializer puts the defaults back, so the example server does not leak into later
    // tests of the same process.
    Settings::set({});
    EXPECT_EQ(Settings::get().server, "");
}

}  // namespace
