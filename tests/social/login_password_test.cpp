// The stored password: kept protected, never in plain text; a plain value of an older version
// still read and replaced on the next write; sent to the server in clear; masked on screen.
#include "engine/ui/widgets/TextField.h"
#include "game/social/StoredPassword.h"
#include "tests/social/title_fixture.h"

namespace {

// Checks the password's stored form by itself and then its way through a login. protect() and
// reveal() are tried directly on valid and damaged strings, after which the title tests compare
// the raw store value with what StoredPassword::load() returns and what the login request carries.
class LoginPassword : public TitleFixture {};

TEST(StoredPasswordForm, ProtectedFormsRevealTheirPasswordAndNothingElseDoes) {
    // The awkward cases are a password that begins with the stored form's own prefix and one with
    // a zero byte inside, whose length is given because the literal would otherwise end at that
    // byte.
    const std::string passwords[] = {"", "secret12", "pw1:abc", "\xE5\xAF\x86\xE7\xA0\x81", std::string(40, 'x'),
                                     std::string("a\0b", 3)};
    for (const std::string& password : passwords) {
        const std::string stored = StoredPassword::protect(password);
        // An empty string is found at position 0 of any string, so the search would fail for it.
        if (!password.empty()) {
            EXPECT_EQ(stored.find(password), std::string::npos) << password;
        }
        EXPECT_EQ(StoredPassword::reveal(stored), password);
    }
    const std::string protectedForm = StoredPassword::protect("secret12");
    std::string flipped = protectedForm;
    // Swapping one digit for another keeps length and alphabet intact, so only a check of the
    // content can reject it.
    flipped.back() = flipped.back() == '0' ? '1' : '0';
    const std::string notProtected[] = {"secret12", "", "pw1:", "pw1:zz", "pw1:abc", protectedForm.substr(0, 10),
                                        protectedForm + "00", flipped};
    for (const std::string& stored : notProtected) EXPECT_EQ(StoredPassword::reveal(stored), std::nullopt) << stored;
}

TEST_F(LoginPassword, ALoginStoresThePasswordProtectedAndTheStartButtonSendsItInClear) {
    answer("user/user_login.lua", loginAnswer(7, "abcdef", "secret12"));
    BeginLayer* screen = runTitle();
    // Feeds the answer in directly, which stores the account without a request. The tap further
    // down therefore accounts for the single login counted.
    DengLuNet::readLogin(okResponse(loginAnswer(7, "abcdef", "secret12")), "user/user_login.lua", nullptr);
    ASSERT_TRUE(answered());  // the data load's overlay
    const std::string stored = store().getString("password", "");
    EXPECT_NE(stored, "secret12");
    EXPECT_EQ(stored.find("secret12"), std::string::npos);
    EXPECT_EQ(StoredPassword::load(), "secret12");

    tap(screen->getStartButton());
    ASSERT_TRUE(answered());
    ASSERT_EQ(sentTo("user/user_login.lua").size(), 1u);
    EXPECT_EQ(sentTo("user/user_login.lua")[0].field("password"), "secret12");
}

TEST_F(LoginPassword, APlainValueOfAnOlderVersionIsReadAndReplacedOnTheNextWrite) {
    store().setInt("zhuce", 1);
    store().setString("username", "abcdef");
    // Written past StoredPassword to put a plain value in the store.
    store().setString("password", "oldpass1");
    answer("user/user_login.lua", loginAnswer(7, "abcdef", "oldpass1"));
    BeginLayer* screen = runTitle();
    EXPECT_EQ(StoredPassword::load(), "oldpass1");

    tap(widget(screen, "Button_qhzh01"));
    auto* field = widget<engine::ui::TextField>(panel(), "TextField_dl_mima");
    EXPECT_EQ(field->getString(), "oldpass1");
    EXPECT_TRUE(field->isPasswordEnabled());
    EXPECT_EQ(field->getDisplayedText(), "********");
    // The dump text is masked too, with eight stars for eight characters.
    EXPECT_EQ(field->getDumpText(), "********");
    panel()->removeFromParent();

    tap(screen->getStartButton());
    ASSERT_TRUE(answered());
    ASSERT_EQ(sentTo("user/user_login.lua").size(), 1u);
    EXPECT_EQ(sentTo("user/user_login.lua")[0].field("password"), "oldpass1");
    // Reading alone does not convert the value; the successful login writes it back protected.
    const std::string rewritten = store().getString("password", "");
    EXPECT_NE(rewritten, "oldpass1");
    EXPECT_EQ(rewritten.find("oldpass1"), std::string::npos);
    EXPECT_EQ(StoredPassword::load(), "oldpass1");
}

}  // namespace
