// "user/duihuanma.lua": this server issues no codes, so every code is refused with a message.
#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

using RedeemTest = ServerFixture;

TEST_F(RedeemTest, ACodeIsRefusedWithAMessage) {
    const std::int64_t id = registerAndLogin("player01", "secret12", 5);
    // The space and the "&x=1" belong to the code, so form has to escape them; unescaped, the code
    // would end at "2024" and x would become a field of its own.
    const Reply r = post("user/duihuanma.lua", form({{"userID", std::to_string(id)}, {"duihuama", "GIFT 2024&x=1"}}));
    EXPECT_EQ(r.httpStatus, 200);
    EXPECT_EQ(r.status(), 0);
    EXPECT_FALSE(r.message().empty());
}

TEST_F(RedeemTest, MissingOversizedOrEmptyCodesAndUnknownAccountsAreRefused) {
    const std::int64_t id = registerAndLogin("player01", "secret12", 5);
    const std::string user = std::to_string(id);
    // No code at all, then an empty one.
    EXPECT_EQ(post("user/duihuanma.lua", form({{"userID", user}})).status(), 0);
    EXPECT_EQ(post("user/duihuanma.lua", form({{"userID", user}, {"duihuama", ""}})).status(), 0);
    // 65 characters are one more than a power of two.
    EXPECT_EQ(post("user/duihuanma.lua", form({{"userID", user}, {"duihuama", std::string(65, 'A')}})).status(), 0);
    // The code has a valid shape here, but no account has the number 999.
    EXPECT_EQ(post("user/duihuanma.lua", form({{"userID", "999"}, {"duihuama", "A"}})).status(), 0);
}

}  // namespace
}  // namespace devserver::test
