// Reading server answers: the parse refuses what is not one JSON value or nests too deeply,
// and member reads skip what is missing or of another type.
#include <gtest/gtest.h>

#include <string>

#include "game/shell/JsonReader.h"

namespace {

// One document is reused throughout, so each refusal must also reset it to null; otherwise the [1,
// 2] parsed just before would still be there. The refused texts cover empty input, HTML, trailing
// text, a cut-off object, half a literal and two values in a row.
TEST(JsonReader, ParsesOneValueAndRefusesTheRest) {
    rapidjson::Document doc;
    EXPECT_TRUE(json::parse(R"({"result":{"status":1}})", doc));
    EXPECT_TRUE(doc.IsObject());
    EXPECT_TRUE(json::parse(" [1, 2] \n", doc));
    for (const char* bad : {"", "<html><body>502</body></html>", "{\"a\":1} x", "{\"a\":", "nul", "{\"a\":1}{}"}) {
        EXPECT_FALSE(json::parse(bad, doc)) << bad;
        EXPECT_TRUE(doc.IsNull()) << bad;
    }
}

TEST(JsonReader, ATextCutShortByANulByteIsRefusedAndAByteOrderMarkSkipped) {
    using namespace std::string_literals;
    rapidjson::Document doc;
    // The s suffix keeps the NUL bytes as part of the string; a plain C string would end at the
    // first one and hide the rest from the parser.
    for (const std::string& bad : {"{\"result\":{\"status\":1}}\0junk"s, "{\"result\":{\"status\":1}}\0"s, "\0{}"s}) {
        EXPECT_FALSE(json::parse(bad, doc));
        EXPECT_TRUE(doc.IsNull());
    }
    // The returned pointer refers into doc, so it holds only until doc is parsed into again.
    const rapidjson::Value* result = json::resultObject(doc, "\xEF\xBB\xBF{\"result\":{\"status\":1}}");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(json::getInt(*result, "status"), 1);
}

TEST(JsonReader, DepthLimitWithoutRecursion) {
    rapidjson::Document doc;
    // Builds arrays inside each other: depth 2 gives [[]].
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(json::parse(nested(json::kMaxDepth), doc));
    EXPECT_FALSE(json::parse(nested(json::kMaxDepth + 1), doc));
    // Far deeper than any stack would take by recursion.
    EXPECT_FALSE(json::parse(nested(1000000), doc));
    // A caller can pass a limit of its own. Objects count towards it like arrays, so three nested
    // objects exceed a limit of 2.
    EXPECT_TRUE(json::parse(nested(5), doc, 5));
    EXPECT_FALSE(json::parse(R"({"a":{"b":{"c":1}}})", doc, 2));
}

TEST(JsonReader, TypedReadsSkipMissingAndMistypedMembers) {
    rapidjson::Document doc;
    ASSERT_TRUE(json::parse(R"({"i":7,"neg":-3,"f":2.5,"s":"12","n":null,"t":true,"big":3000000000,
                                "o":{"x":1},"a":[1]})",
                            doc));
    EXPECT_EQ(json::getInt(doc, "i"), 7);
    EXPECT_EQ(json::getInt(doc, "neg"), -3);
    for (const char* skipped : {"f", "s", "n", "t", "big", "o", "a", "missing"}) {
        EXPECT_FALSE(json::getInt(doc, skipped).has_value()) << skipped;
    }
    EXPECT_EQ(json::getTruncatedInt(doc, "f"), 2);
    EXPECT_FALSE(json::getTruncatedInt(doc, "big").has_value());
    EXPECT_FALSE(json::getTruncatedInt(doc, "s").has_value());
    EXPECT_EQ(json::getString(doc, "s"), "12");
    EXPECT_FALSE(json::getString(doc, "i").has_value());
    EXPECT_EQ(json::getBool(doc, "t"), true);
    EXPECT_FALSE(json::getBool(doc, "i").has_value());
    EXPECT_NE(json::object(doc, "o"), nullptr);
    EXPECT_EQ(json::object(doc, "a"), nullptr);
    EXPECT_NE(json::array(doc, "a"), nullptr);
    EXPECT_EQ(json::member(doc["a"], "x"), nullptr);  // not an object

    // A failed readInt leaves its target untouched, so a caller can set a default first and keep
    // it when the member is missing.
    int out = 99;
    EXPECT_FALSE(json::readInt(doc, "s", out));
    EXPECT_EQ(out, 99);
    EXPECT_TRUE(json::readInt(doc, "i", out));
    EXPECT_EQ(out, 7);
}

// resultObject wants an outer object whose result is an object with a status member of whatever
// type. resultArray wants an array in the same place, so neither accepts the other's shape.
TEST(JsonReader, TheAnswerEnvelope) {
    rapidjson::Document doc;
    EXPECT_NE(json::resultObject(doc, R"({"result":{"status":0,"message":"no"}})"), nullptr);
    EXPECT_NE(json::resultObject(doc, R"({"result":{"status":"1"}})"), nullptr);  // holds status
    for (const char* other : {R"({"result":{"message":"no"}})", R"({"result":[1,2,3,4]})", R"({"status":1})",
                              R"([{"result":{"status":1}}])", "<html></html>"}) {
        EXPECT_EQ(json::resultObject(doc, other), nullptr) << other;
    }
    EXPECT_NE(json::resultArray(doc, R"({"result":[1,2,3,4]})"), nullptr);
    EXPECT_EQ(json::resultArray(doc, R"({"result":{"status":1}})"), nullptr);
}

}  // namespace
