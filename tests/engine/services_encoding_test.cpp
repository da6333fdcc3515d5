/*
 * Checks that percent encoding works byte by byte, keeps letters, digits and - . _ ~ as they are,
 * and writes the rest as % with two upper-case hex digits.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/services/PercentEncoding.h"

namespace {

TEST(PercentEncode, KeepsUnreservedBytesAndEncodesTheRest) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"12345", "12345"},
        {"a&b=c", "a%26b%3Dc"},
        {"a b+c", "a%20b%2Bc"},
        {"100%", "100%25"},
        {"{\"jinbi\":5}", "%7B%22jinbi%22%3A5%7D"},
        {"火", "%E7%81%AB"},
        {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
        {"/?#[]@!$'()*,;", "%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::percentEncode(c.in), c.out) << c.in;
}

}  // namespace
