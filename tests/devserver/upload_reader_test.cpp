/*
 * Checks how an uploaded JSON text becomes a flat list of values, each with its group, its key and
 * either a number or a text. Input outside the accepted groups, keys, types or ranges must throw a
 * Refusal, so a caller gets no partial list. The tests cover a full upload, a table of refused
 * ones, the decoding of names to UTF-8, very deep nesting and the empty object. They call
 * readUpload directly and need no server.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "devserver/Form.h"
#include "devserver/UploadReader.h"

namespace devserver {
namespace {

TEST(UploadReader, ReadsEveryGroupTheGameUploads) {
    // The raw string pieces join into one JSON text. The escape in the name reaches the parser as
    // written, so the parser has to decode it.
    const auto values = readUpload(
        R"({"daoju":{"1":3,"7":0},"chuju":{"14":-2},"cailiao":{"12":40},"guanka_xing":{"1":3,"650":1},)"
        R"("zhuangshi":{"0":86400,"sj0":1773108000},)"
        R"("gamedata":{"vip_level":2,"level":12,"jinbi":500,"touxiang":4,"name":"\u4e2d x","allstars":30,)"
        R"("zuanshi":10,"baoxiang3":2,"zhuangbei_zhuangshi_5":2003,"zhuangbei_zhuangshi_1":0}})");
    // Two daoju, one chuju, one cailiao, two guanka_xing, two zhuangshi and ten gamedata values
    // make 18.
    ASSERT_EQ(values.size(), 18u);
    EXPECT_EQ(values[0].group, "daoju");
    EXPECT_EQ(values[0].key, "1");
    EXPECT_EQ(values[0].number, 3);
    // Values keep the order of the text, so the third is chuju 14. A negative number is accepted
    // in that group, while daoju refuses one below.
    EXPECT_EQ(values[2].number, -2);
    bool sawName = false;
    for (const auto& v : values) {
        if (v.key == "name") {
            sawName = true;
            ASSERT_TRUE(v.text);
            EXPECT_EQ(*v.text, "\xE4\xB8\xAD x");
        } else {
            // A value carries text just for the name; for the numeric keys the optional must stay
            // empty.
            EXPECT_FALSE(v.text) << v.key;
        }
    }
    EXPECT_TRUE(sawName);
}

TEST(UploadReader, RefusesWhatTheGameNeverSends) {
    // Many entries lie one step past an accepted value: daoju 8 after 7, chuju 15 after 14,
    // cailiao 13 after 12, level 651 after 650, four stars after three, and 2147483648, one more
    // than a signed 32-bit integer holds. The long name has 65 characters. "01" is refused
    // although it would read as 1, so a key has one spelling.
    const char* refused[] = {
        "",
        "not json",
        "[1,2]",
        R"({"daoju":[1]})",
        R"({"money":{"1":1}})",
        R"({"daoju":{"8":1}})",
        R"({"daoju":{"0":1}})",
        R"({"daoju":{"01":1}})",
        R"({"daoju":{"-1":1}})",
        R"({"daoju":{"1":-1}})",
        R"({"daoju":{"1":1.5}})",
        R"({"daoju":{"1":"5"}})",
        R"({"daoju":{"1":null}})",
        R"({"daoju":{"1":{"x":1}}})",
        R"({"daoju":{"1":2147483648}})",
        R"({"chuju":{"15":1}})",
        R"({"cailiao":{"13":1}})",
        R"({"guanka_xing":{"651":1}})",
        R"({"guanka_xing":{"3":4}})",
        R"({"zhuangshi":{"sj":1}})",
        R"({"zhuangshi":{"1000":1}})",
        R"({"gamedata":{"level":0}})",
        R"({"gamedata":{"touxiang":13}})",
        R"({"gamedata":{"jinbi":-1}})",
        R"({"gamedata":{"name":5}})",
        R"({"gamedata":{"name":"a\nb"}})",
        R"({"gamedata":{"name":"12345678901234567890123456789012345678901234567890123456789012345"}})",
        R"({"gamedata":{"zhuangbei_zhuangshi_4":2001}})",
        R"({"gamedata":{"zhuangbei_zhuangshi_1":5}})",
        R"({"gamedata":{"baoxiang3":3}})",
        R"({"gamedata":{"tili":30}})",
        "{\"gamedata\":{\"name\":\"\xFF\"}}",
        // Escapes of lone surrogates decode to bytes that are not UTF-8.
        R"({"gamedata":{"name":"a\udc00"}})",
        R"({"gamedata":{"name":"\udfff"}})",
        R"({"gamedata":{"name":"\ud800"}})",
        R"({"gamedata":{"name":"\ud800x"}})",
    };
    for (const char* json : refused) EXPECT_THROW(readUpload(json), Refusal) << json;
}

TEST(UploadReader, NamesKeepEveryWellFormedCharacter) {
    // The names cover a plain escape, a surrogate pair that must join into one four-byte
    // character, and raw UTF-8 ending in U+10FFFF, the highest code point there is.
    const std::pair<const char*, const char*> names[] = {
        {R"(\u4e2d)", "\xE4\xB8\xAD"},
        {R"(\ud83d\ude00)", "\xF0\x9F\x98\x80"},
        {"\xC3\xA9\xF4\x8F\xBF\xBF", "\xC3\xA9\xF4\x8F\xBF\xBF"},
    };
    for (const auto& [json, text] : names) {
        const auto values = readUpload(std::string(R"({"gamedata":{"name":")") + json + "\"}}");
        ASSERT_EQ(values.size(), 1u) << json;
        EXPECT_EQ(values[0].text, std::optional<std::string>(text)) << json;
    }
}

TEST(UploadReader, SurvivesDeepNesting) {
    // A parser that calls itself for each of the 100000 levels could exhaust the stack here
    // instead of throwing. The second text puts the same nesting inside an accepted group and key,
    // where the reader has already gone past the outer object.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_THROW(readUpload(deep), Refusal);
    const std::string deepInGroup = R"({"daoju":{"1":)" + deep + "}}";
    EXPECT_THROW(readUpload(deepInGroup), Refusal);
}

// An object without groups is a valid upload with nothing in it, unlike the empty string, which is
// refused.
TEST(UploadReader, AnEmptyObjectHasNoValues) { EXPECT_TRUE(readUpload("{}").empty()); }

}  // namespace
}  // namespace devserver
