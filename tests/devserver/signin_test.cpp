// The monthly sign-in on the server: a day is signed once, the count grows day by day within a
// month and starts again from none in the next, every account counts its own, and bad requests
// are refused.
#include <ctime>

#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

class SignInTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        m_user = "userID=" + std::to_string(registerAndLogin("signin1", "secret1", 1));
    }
    Reply signIn(const std::string& user, int request) const {
        return post("user/qiandao.lua", user + "&qiandao_id=" + std::to_string(request));
    }
    // The local month (1 to 12) of t, as the server counts months.
    static int monthOf(std::int64_t t) {
        const std::time_t seconds = static_cast<std::time_t>(t);
        std::tm parts{};
        localtime_r(&seconds, &parts);
        return parts.tm_mon + 1;
    }
    // Moves the clock to noon of the next day.
    void nextDay() { advance(86400); }

    std::string m_user;
};

TEST_F(SignInTest, EachDayIsSignedOnceAndTheMonthStartsAfresh) {
    // Noon of the first day of the fixture's month, local time.
    std::time_t start = static_cast<std::time_t>(now());
    std::tm parts{};
    localtime_r(&start, &parts);
    parts.tm_mday = 1;
    parts.tm_hour = 12;
    parts.tm_min = parts.tm_sec = 0;
    parts.tm_isdst = -1;
    setTime(static_cast<std::int64_t>(std::mktime(&parts)));
    const int month = monthOf(now());
    for (int day = 1; day <= 5; ++day) {
        EXPECT_EQ(signIn(m_user, 1).result()["shifouqiandao"].GetInt(), 0) << day;
        const Reply sign = signIn(m_user, 2);
        ASSERT_EQ(sign.status(), 1) << sign.body;
        EXPECT_EQ(sign.result()["qiandaocishu"].GetInt(), day);
        EXPECT_EQ(sign.result()["shifouqiandao"].GetInt(), 1);
        EXPECT_EQ(sign.result()["time_data"]["month"].GetInt(), month);
        const Reply again = signIn(m_user, 2);
        EXPECT_EQ(again.status(), 0) << "day " << day << " signed twice";
        EXPECT_FALSE(again.message().empty());
        EXPECT_EQ(signIn(m_user, 1).result()["qiandaocishu"].GetInt(), day) << "a refused sign counts nothing";
        nextDay();
    }
    advance(2 * 86400);
    EXPECT_EQ(signIn(m_user, 2).result()["qiandaocishu"].GetInt(), 6) << "days skipped are not counted";

    advance(40 * 86400);
    const Reply next = signIn(m_user, 1);
    EXPECT_NE(next.result()["time_data"]["month"].GetInt(), month);
    EXPECT_EQ(next.result()["qiandaocishu"].GetInt(), 0) << "a new month starts from none";
    EXPECT_EQ(next.result()["shifouqiandao"].GetInt(), 0);
    EXPECT_EQ(signIn(m_user, 2).result()["qiandaocishu"].GetInt(), 1);
}

TEST_F(SignInTest, EveryAccountCountsItsOwnAndBadRequestsAreRefused) {
    ASSERT_EQ(signIn(m_user, 2).status(), 1);
    const std::string other = "userID=" + std::to_string(registerAndLogin("signin2", "secret2", 2));
    const Reply state = signIn(other, 1);
    EXPECT_EQ(state.result()["qiandaocishu"].GetInt(), 0);
    EXPECT_EQ(state.result()["shifouqiandao"].GetInt(), 0);
    EXPECT_EQ(signIn(other, 2).status(), 1);
    for (const char* bad : {"0", "3", "x", ""}) {
        EXPECT_EQ(post("user/qiandao.lua", m_user + "&qiandao_id=" + bad).status(), 0) << "'" << bad << "'";
    }
    EXPECT_EQ(post("user/qiandao.lua", m_user).status(), 0) << "no request kind";
    EXPECT_EQ(signIn(m_user, 1).result()["qiandaocishu"].GetInt(), 1);
}

TEST_F(SignInTest, TheCountSurvivesARestart) {
    ASSERT_EQ(signIn(m_user, 2).status(), 1);
    restart();
    const Reply state = signIn(m_user, 1);
    EXPECT_EQ(state.result()["qiandaocishu"].GetInt(), 1);
    EXPECT_EQ(state.result()["shifouqiandao"].GetInt(), 1);
    EXPECT_EQ(signIn(m_user, 2).status(), 0);
}

}  // namespace
}  // namespace devserver::test
