// The load flag of a login answer: the guest fall-back's flag first, then "newdata" for the
// same account, else a fresh load; and what else a login keeps (token, login time).
#include "tests/social/title_fixture.h"

namespace {

// Hands completed answers straight to DengLuNet::readLogin, without sending a login request, and
// checks what the player model holds afterwards. The flag is read back through getIsNew, then
// followed to the data request it selects: user/data.lua when false, user/newdata.lua when true.
// The outcome depends on the account id held before the answer is read, so the tests set that id
// first where it matters.
class TitleLoadFlag : public TitleFixture {};

TEST_F(TitleLoadFlag, TheFlagFollowsTheFallBackThenNewdataForTheSameAccount) {
    runTitle();
    const struct {
        bool oldData;
        int heldID;
        std::string newdata;  // the member as written in the answer, "" for none
        bool flag;
    } cases[] = {
        {true, 7, R"("newdata":true)", false},   {true, 3, R"("newdata":true)", false},
        {true, 7, "", false},                    {false, 3, R"("newdata":false)", true},
        {false, 3, "", true},                    {false, 7, R"("newdata":true)", true},
        {false, 7, R"("newdata":false)", false}, {false, 7, R"("newdata":0)", false},
        {false, 7, R"("newdata":1)", false},     {false, 7, R"("newdata":"true")", false},
        {false, 7, R"("newdata":null)", false},  {false, 7, "", true},
    };
    for (const auto& c : cases) {
        const std::string label = std::to_string(c.oldData) + " " + std::to_string(c.heldID) + " " + c.newdata;
        // Reading an answer overwrites the held id with 7, so each case has to put its own back.
        // Held 3 against answered 7 is another account and gives true even with "newdata":false.
        user().setUserID(c.heldID);
        bool oldData = c.oldData;
        // Start from the opposite value, so an answer that leaves the flag untouched fails the
        // case.
        user().setIsNew(!c.flag);
        const auto outcome = DengLuNet::readLogin(okResponse(loginAnswer(7, "abcdef", "secret1", c.newdata)),
                                                  "user/user_login.lua", &oldData);
        ASSERT_EQ(outcome, DengLuNet::Outcome::LoggedIn) << label;
        EXPECT_EQ(user().getIsNew(), c.flag) << label;
        // The fall-back mark is used up by one login; the next answer is judged by "newdata"
        // again.
        EXPECT_FALSE(oldData) << label;
        EXPECT_EQ(user().getuserID(), 7) << label;
    }
    // The login panel has no fall-back: its answers never look at the title's flag.
    user().setUserID(7);
    DengLuNet::readLogin(okResponse(loginAnswer(7, "abcdef", "secret1", R"("newdata":true)")), "user/user_login.lua",
                         nullptr);
    EXPECT_TRUE(user().getIsNew());
}

TEST_F(TitleLoadFlag, TheFlagPicksTheDataLoadThatIsSent) {
    runTitle();
    user().setUserID(7);
    DengLuNet::readLogin(okResponse(loginAnswer(7, "abcdef", "secret1", R"("newdata":false)")), "user/user_login.lua",
                         nullptr);
    // The data request reaches the server some frames after readLogin returns, so wait for it
    // before indexing the list.
    ASSERT_TRUE(stepUntil([this] { return !sentTo("user/data.lua").empty(); }));
    EXPECT_EQ(sentTo("user/data.lua")[0].field("userID"), "7");
    // Same answer but for the id: 8 differs from the 7 now held, so the flag turns true despite
    // "newdata":false.
    DengLuNet::readLogin(okResponse(loginAnswer(8, "abcdef", "secret1", R"("newdata":false)")), "user/user_login.lua",
                         nullptr);
    ASSERT_TRUE(stepUntil([this] { return !sentTo("user/newdata.lua").empty(); }));
    EXPECT_EQ(sentTo("user/newdata.lua")[0].field("userID"), "8");
}

TEST_F(TitleLoadFlag, TokenAndLoginTimeAreKeptOnlyWhenTheAnswerHasThem) {
    runTitle();
    EXPECT_EQ(user().getDengLuTime(), 0);
    const auto login = [](const std::string& body) {
        return DengLuNet::readLogin(okResponse(body), "user/user_login.lua", nullptr);
    };
    login(R"({"result":{"status":1,"token":"t1","userData":{"userID":7,"time":1741608123.9}}})");
    EXPECT_EQ(user().getToken(), "t1");
    // The fraction is cut off, not rounded: 1741608123.9 is kept as 1741608123.
    EXPECT_EQ(user().getDengLuTime(), 1741608123);
    login(R"({"result":{"status":1,"userData":{"userID":7}}})");
    EXPECT_EQ(user().getToken(), "t1");
    EXPECT_EQ(user().getDengLuTime(), 1741608123);
    // Members of the wrong type count as absent and leave the earlier values standing.
    login(R"({"result":{"status":1,"token":5,"userData":{"userID":7,"time":"soon"}}})");
    EXPECT_EQ(user().getToken(), "t1") << "a token that is not text is skipped";
    EXPECT_EQ(user().getDengLuTime(), 1741608123);
    EXPECT_EQ(store().getString("username", "none"), "none") << "no name in these answers";
}

}  // namespace
