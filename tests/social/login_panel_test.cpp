// The login panel: the registration's checks in order, registering, logging in (the account
// typed or stored, or as a guest), and the answers it acts on.
#include "engine/ui/widgets/TextField.h"
#include "game/social/StoredPassword.h"
#include "tests/social/title_fixture.h"

namespace {

using engine::ui::TextField;

// Plays the login panel on a running title screen against a server whose answers are set by path.
// A test sets the answer before the tap that sends the request, waits on answered(), and then
// reads the requests sent, the last bubble, the store and the user data. openPanel() has to come
// before field() and registerWith(), since both look the panel up anew on each call. Tests that
// try several inputs step kBubbleGateFrames between attempts so that each one is judged by itself.
class LoginPanel : public TitleFixture {
protected:
    // Runs the title and opens the panel from the start button (no account stored).
    DengLu* openPanel() {
        BeginLayer* screen = runTitle();
        tap(screen->getStartButton());
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns one.
        EXPECT_NE(panel(), nullptr);
        return panel();
    }
    TextField* field(const std::string& name) { return widget<TextField>(panel(), name); }
    // Types into the registration page and taps register.
    void registerWith(const std::string& account, const std::string& password, const std::string& again,
                      const std::string& mail = "") {
        // The page is switched only when it is hidden, so this can be called repeatedly: a refused
        // attempt leaves the registration page open, a successful one returns to the login page.
        if (!widget(panel(), "Panel_yhzc")->isVisible()) tap(widget(panel(), "Button_dl_zc"));
        const std::string texts[] = {account, password, again, mail};
        // The fields are numbered from 1 in the order account, password, repetition, mail, hence i
        // + 1. setString replaces what an earlier attempt typed.
        for (int i = 0; i < 4; ++i) field("TextField_zc_" + std::to_string(i + 1))->setString(texts[i]);
        tap(widget(panel(), "Button_zc_zc"));
    }
};

TEST_F(LoginPanel, RegistrationChecksRunInOrderAndTheirTextsAreShown) {
    openPanel();
    // The fault is both the key registrationFault() returns and the key of the text shown; an
    // empty one means accepted. The cases fix the order: letters and digits only, then equal
    // passwords, then the account's length, then the password's. Both lengths run from 6 to 12, so
    // 5 and 13 characters fail while 6 and 12 pass. An empty account has no wrong character and
    // fails on its length.
    const struct {
        std::string account, password, again, fault;
    } cases[] = {
        {"abc_de", "123456", "123456", "yinwenhuoshuzi"},
        {"abc de", "123456", "123456", "yinwenhuoshuzi"},
        {"abcd\xC3\xA9", "123456", "123456", "yinwenhuoshuzi"},
        {"ab_c", "12345", "123456", "yinwenhuoshuzi"},  // the characters come first
        {"abcde", "12345", "123456", "mimabuxiangdeng"},  // the repetition before any length
        {"abcdef", "1234567", "123456", "mimabuxiangdeng"},
        {"abcdef", "123456", "123457", "mimabuxiangdeng"},
        {"abcde", "123456", "123456", "zhanghaochangdu"},
        {"abcdefghijklm", "123456", "123456", "zhanghaochangdu"},
        {"", "123456", "123456", "zhanghaochangdu"},
        {"abcdef", "12345", "12345", "mimachangdu"},
        {"abcdefghijkl", "1234567890123", "1234567890123", "mimachangdu"},
        {"abcdef", "123456", "123456", ""},
        {"ABCdef123456", "abcdefghijkl", "abcdefghijkl", ""},
    };
    for (const auto& c : cases) {
        const std::string label = c.account + "/" + c.password + "/" + c.again;
        EXPECT_EQ(DengLu::registrationFault(c.account, c.password, c.again), c.fault) << label;
        // Counted before the attempt, so that a refusal must add exactly one bubble and an old
        // text cannot pass for the new one.
        const std::size_t bubblesBefore = bubbles().size();
        registerWith(c.account, c.password, c.again);
        if (c.fault.empty()) {
            EXPECT_TRUE(hub()->isDengDaiShown()) << label << ": sent";
            // The request must be finished before the next case, or its waiting overlay would make
            // a refused case look sent.
            ASSERT_TRUE(answered());
        } else {
            EXPECT_FALSE(hub()->isDengDaiShown()) << label << ": not sent";
            ASSERT_EQ(bubbles().size(), bubblesBefore + 1) << label;
            EXPECT_EQ(lastBubble(), words(c.fault)) << label;
        }
        stepFrames(kBubbleGateFrames);
    }
    // The last two cases are the accepted ones; the twelve others stop in the panel.
    EXPECT_EQ(sentTo("user/register.lua").size(), 2u);
}

TEST_F(LoginPanel, TheLoginButtonChecksOnlyTheAccountsCharacters) {
    openPanel();
    // No length rule applies here: one letter and thirteen letters are both sent. An underscore, a
    // space or a non-Latin character stops the login.
    const struct {
        std::string account;
        bool sent;
    } cases[] = {
        {"abcde", true}, {"abcdefghijklm", true}, {"a", true}, {"ab_cde", false}, {"ab cde", false},
        {"\xE8\xB4\xA6\xE5\x8F\xB7" "ab", false},
    };
    for (const auto& c : cases) {
        field("TextField_dl_zhanghao")->setString(c.account);
        // A password of one character goes through as well, so the panel leaves judging it to the
        // server.
        field("TextField_dl_mima")->setString("1");
        tap(widget(panel(), "Button_dl_dl"));
        EXPECT_EQ(hub()->isDengDaiShown(), c.sent) << c.account;
        if (c.sent) {
            ASSERT_TRUE(answered());
        } else {
            EXPECT_EQ(lastBubble(), words("yinwenhuoshuzi")) << c.account;
        }
        stepFrames(kBubbleGateFrames);
    }
    const auto logins = sentTo("user/user_login.lua");
    ASSERT_EQ(logins.size(), 3u);
    EXPECT_EQ(logins[0].field("username"), "abcde");
    EXPECT_EQ(logins[0].field("password"), "1");
    EXPECT_EQ(logins[0].field("uuid"), std::to_string(user().getuuid()));
}

TEST_F(LoginPanel, ARegistrationStoresTheAccountAndReturnsToTheLoginPage) {
    answer("user/register.lua", R"({"result":{"status":1,"userData":{"username":"abcdef","password":"pw1234"}}})");
    openPanel();
    registerWith("abcdef", "pw1234", "pw1234", "a&b@c.d");
    ASSERT_TRUE(answered());
    const auto sent = sentTo("user/register.lua");
    ASSERT_EQ(sent.size(), 1u);
    // The ampersand would cut the form field short if it were not encoded, so the mail arriving
    // whole shows that it is.
    EXPECT_EQ(sent[0].field("mail"), "a&b@c.d");
    EXPECT_EQ(lastBubble(), words("zhucechenggong"));
    EXPECT_EQ(store().getInt("zhuce", 0), 1);
    EXPECT_EQ(store().getString("username", ""), "abcdef");
    EXPECT_EQ(StoredPassword::load(), "pw1234");
    EXPECT_TRUE(widget(panel(), "Panel_dl")->isVisible());
    EXPECT_FALSE(widget(panel(), "Panel_yhzc")->isVisible());
    EXPECT_EQ(field("TextField_dl_zhanghao")->getString(), "abcdef");
    EXPECT_EQ(field("TextField_dl_mima")->getString(), "pw1234");
    // The field holds the real password and masks only what it displays, one star for each of the
    // six characters.
    EXPECT_EQ(field("TextField_dl_mima")->getDisplayedText(), "******");
    // All four registration fields are emptied on success, whereas a refusal leaves them as typed.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(field("TextField_zc_" + std::to_string(i))->getString(), "") << i;
    EXPECT_TRUE(sentTo("user/user_login.lua").empty()) << "the player still logs in";
}

TEST_F(LoginPanel, ARefusedRegistrationShowsItsOwnText) {
    answer("user/register.lua", R"({"result":{"status":0,"message":"taken"}})");
    openPanel();
    registerWith("abcdef", "pw1234", "pw1234");
    ASSERT_TRUE(answered());
    // The server's own message is ignored in favour of the panel's text, and nothing is marked as
    // stored.
    EXPECT_EQ(lastBubble(), words("yonghumingyijingcunzai"));
    EXPECT_EQ(store().getInt("zhuce", 0), 0);
    EXPECT_TRUE(widget(panel(), "Panel_yhzc")->isVisible());
    EXPECT_EQ(field("TextField_zc_1")->getString(), "abcdef") << "the typed text stays";
}

TEST_F(LoginPanel, ALoginClosesThePanelStartsLoadingAndKeepsTokenAndLoginTime) {
    answer("user/user_login.lua", R"({"result":{"status":1,"token":"tok9","newdata":false,)"
                                  R"("userData":{"userID":12,"username":"abcdef","password":"pw1234","time":1741608100}}})");
    openPanel();
    field("TextField_dl_zhanghao")->setString("abcdef");
    field("TextField_dl_mima")->setString("pw1234");
    tap(widget(panel(), "Button_dl_dl"));
    ASSERT_TRUE(answered());
    EXPECT_EQ(panel(), nullptr);
    EXPECT_GT(title()->getLoadStep(), 0);
    EXPECT_EQ(user().getuserID(), 12);
    EXPECT_EQ(user().getToken(), "tok9");
    // The login time is the one in the answer's userData, not the device's clock.
    EXPECT_EQ(user().getDengLuTime(), 1741608100);
    EXPECT_EQ(store().getInt("zhuce", 0), 1);
    EXPECT_EQ(StoredPassword::load(), "pw1234");
    // The answer says newdata is false, yet the data is loaded because the account differs from
    // the local one. The token must be kept before this request is built, which the next check
    // confirms.
    ASSERT_TRUE(stepUntil([this] { return !sentTo("user/newdata.lua").empty(); })) << "another account";
    EXPECT_EQ(sentTo("user/newdata.lua")[0].field("token"), "tok9") << "the data load carries the new token";
}

TEST_F(LoginPanel, AnUnknownAccountLeavesThePanelOpenWithoutAGuestLogin) {
    answer("user/user_login.lua", R"({"result":{"status":2}})");
    openPanel();
    field("TextField_dl_zhanghao")->setString("abcdef");
    tap(widget(panel(), "Button_dl_dl"));
    ASSERT_TRUE(answered());
    // Extra time before checking that something is absent, so that a guest login sent late would
    // still be caught.
    settle();
    EXPECT_NE(panel(), nullptr);
    EXPECT_TRUE(sentTo("user/youkedenglu.lua").empty());
    EXPECT_EQ(store().getInt("zhuce", 0), 0);
    EXPECT_EQ(title()->getLoadStep(), 0);
}

TEST_F(LoginPanel, GuestEntryUsesTheStoredAccountWhenThereIsOne) {
    openPanel();
    tap(widget(panel(), "Button_ykjl"));
    ASSERT_TRUE(answered());
    ASSERT_EQ(sentTo("user/youkedenglu.lua").size(), 1u);
    EXPECT_EQ(sentTo("user/youkedenglu.lua")[0].field("uuid"), std::to_string(user().getuuid()));

    // The stored account consists of the zhuce mark, the name and the password. With these set,
    // the same button sends a normal login, and the count of guest logins stays at one.
    store().setInt("zhuce", 1);
    store().setString("username", "abcdef");
    StoredPassword::save("pw1234");
    stepFrames(kBubbleGateFrames);
    tap(widget(panel(), "Button_ykjl"));
    ASSERT_TRUE(answered());
    const auto logins = sentTo("user/user_login.lua");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].field("username"), "abcdef");
    EXPECT_EQ(logins[0].field("password"), "pw1234");
    EXPECT_EQ(sentTo("user/youkedenglu.lua").size(), 1u);
}

TEST_F(LoginPanel, TouchAreasOpenTheKeyboardOnTheirFieldAndAnyTapClosesIt) {
    openPanel();
    tap(widget(panel(), "Image_dl_mima"));
    EXPECT_TRUE(field("TextField_dl_mima")->isAttachedWithIME());
    tap(widget(panel(), "Button_dl_zc"));
    EXPECT_FALSE(field("TextField_dl_mima")->isAttachedWithIME());
    tap(widget(panel(), "Image_zc_3"));
    EXPECT_TRUE(field("TextField_zc_3")->isAttachedWithIME());
    // The field itself takes no touches; the image around it attaches the keyboard. That is why
    // the taps here go to Image_ widgets.
    EXPECT_FALSE(field("TextField_zc_3")->isTouchEnabled());
    tap(widget(panel(), "Button_guanbi"));
    EXPECT_FALSE(field("TextField_zc_3")->isAttachedWithIME());
    EXPECT_TRUE(widget(panel(), "Panel_dl")->isVisible());
    EXPECT_NE(panel(), nullptr) << "closing the registration page keeps the panel";
}

}  // namespace
