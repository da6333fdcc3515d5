/*
 * Checks how a URL-encoded request body becomes named values. Form::parse decodes the whole body
 * or throws Refusal, while text and integer apply their limits later, to one value at a time. A
 * control character such as %0A therefore gets through parsing and is refused only when its field
 * is read as text.
 */
#include <gtest/gtest.h>

#include "devserver/Form.h"

namespace devserver {
namespace {

TEST(Form, DecodesValuesAsTheGameEncodesThem) {
    const struct {
        const char* body;
        const char* name;
        const char* value;
    } cases[] = {
        {"a=abc-._~", "a", "abc-._~"},
        {"a=a%26b%3Dc", "a", "a&b=c"},
        {"a=%20", "a", " "},
        {"a=x+y", "a", "x y"},
        {"a=%E4%B8%AD", "a", "\xE4\xB8\xAD"},
        {"a=%e4%b8%ad", "a", "\xE4\xB8\xAD"},
        {"userID=5&qiandao_id=2", "qiandao_id", "2"},
        {"a=", "a", ""},
        {"a", "a", ""},
        {"a=1&&b=2&", "b", "2"},
    };
    for (const auto& c : cases) {
        const Form form = Form::parse(c.body);
        EXPECT_EQ(form.text(c.name, 100), c.value) << c.body;
    }
}

TEST(Form, RefusesMalformedBodies) {
    // A percent sign needs two hex digits after it, in names as well as in values.
    for (const char* body : {"a=%", "a=%4", "a=%G1", "a=%4x", "=1", "%ZZ=1", "a=1&a=2"}) {
        EXPECT_THROW(Form::parse(body), Refusal) << body;
    }
}

TEST(Form, TextChecksPresenceLengthAndControlCharacters) {
    const Form form = Form::parse("name=abcdef&nl=a%0Ab&del=%7F&nul=a%00");
    // The length limit is inclusive: six letters pass with 6 and are refused with 5.
    EXPECT_EQ(form.text("name", 6), "abcdef");
    EXPECT_THROW(form.text("name", 5), Refusal);
    EXPECT_THROW(form.text("missing", 10), Refusal);
    for (const char* name : {"nl", "del", "nul"}) EXPECT_THROW(form.text(name, 10), Refusal) << name;
    EXPECT_TRUE(form.has("name"));
    EXPECT_FALSE(form.has("missing"));
}

TEST(Form, IntegerAcceptsOnlyWholeNumbersInRange) {
    const struct {
        const char* value;
        bool accepted;
    } cases[] = {
        {"0", true},      {"7", true},     {"-1", false}, {"8", false},   {"", false},
        {"3.0", false},   {"1e2", false},  {" 3", false}, {"3 ", false},  {"0x3", false},
        {"+3", false},    {"abc", false},  {"99999999999999999999999", false},
    };
    for (const auto& c : cases) {
        const Form form = Form::parse(std::string("n=") + c.value);
        // std::stoll runs on accepted rows only, since it would itself throw on "", "abc" and the
        // 23-digit number.
        if (c.accepted) {
            EXPECT_EQ(form.integer("n", 0, 7), std::stoll(c.value)) << c.value;
        } else {
            EXPECT_THROW(form.integer("n", 0, 7), Refusal) << c.value;
        }
    }
    // A missing field is refused just as an empty one is.
    EXPECT_THROW(Form::parse("").integer("n", 0, 7), Refusal);
}

}  // namespace
}  // namespace devserver
