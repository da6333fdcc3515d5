// The title screen's logins: the start button's choices, the stored account with its one guest
// fall-back, failed and refused answers, and answers that are not a login.
#include "engine/ui/widgets/TextField.h"
#include "game/social/StoredPassword.h"
#include "tests/social/title_fixture.h"

namespace {

using support::ScriptedReply;

// Taps the title screen's buttons and follows each choice to its result: a login request, the
// login panel, a call to the Java side or nothing at all. The choice depends on the stored "zhuce"
// mark, on whether the time request has been answered and on the edition's channel settings, so
// tests that need a particular start prepare these before runTitle. Answers come from the scripted
// server, or go directly to the completion handler when only their reading matters. getLoadStep
// tells whether a login was accepted, as it stays 0 until loading begins.
class TitleLogin : public TitleFixture {
protected:
    // A stored account from an earlier session.
    void storeAccount(const std::string& name, const std::string& password) {
        // The mark makes the title treat the account as present; name and password alone are not
        // what the start button tests rely on.
        store().setInt("zhuce", 1);
        store().setString("username", name);
        StoredPassword::save(password);
    }
};

TEST_F(TitleLogin, StartBeforeTheTimeAnswerOnlyHidesTheSwitchButton) {
    // Replaces the immediate answer scripted in SetUp. The delay leaves the server state at 0
    // while the button is tapped.
    server.script("/zrelease/time_60.lua", ScriptedReply::json(kTimeAnswer).after(3));
    store().setInt("zhuce", 1);
    // runTitle must not wait for the time here, or the state under test would be over before the
    // tap.
    BeginLayer* screen = runTitle(false);
    ASSERT_EQ(user().getServerState(), 0);
    engine::ui::Widget* switchButton = widget(screen, "Button_qhzh01");
    EXPECT_TRUE(switchButton->isVisible());

    tap(screen->getStartButton());
    EXPECT_FALSE(switchButton->isVisible());
    EXPECT_FALSE(hub()->isDengDaiShown()) << "no request";
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(TitleLogin, WithoutAStoredAccountStartOpensTheLoginPanelAndSwitchOpensItHigher) {
    BeginLayer* screen = runTitle();
    EXPECT_FALSE(widget(screen, "Button_qhzh01")->isVisible()) << "no account on this device";
    tap(screen->getStartButton());
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getLocalZOrder(), BeginLayer::kZDengLu);
    EXPECT_TRUE(sentTo("user/user_login.lua").empty());

    // panel() returns the first login panel it finds on the hub, so the old one has to go before
    // the second is looked up.
    panel()->removeFromParent();
    store().setInt("zhuce", 1);
    // Entering again makes the screen read the new "zhuce" mark, which brings the switch button
    // back.
    screen->onEnter();  // shown again
    ASSERT_TRUE(widget(screen, "Button_qhzh01")->isVisible());
    tap(widget(screen, "Button_qhzh01"));
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getLocalZOrder(), BeginLayer::kZDengLuSwitch);
}

TEST_F(TitleLogin, AnUnknownStoredAccountFallsBackToExactlyOneGuestLogin) {
    const std::string unknown = R"({"result":{"status":2,"message":"unknown account"}})";
    answer("user/user_login.lua", unknown);
    // The guest login is refused with the same status 2, which would loop if each such answer
    // started another fall-back.
    answer("user/youkedenglu.lua", unknown);
    storeAccount("abcdef", "secret1");
    BeginLayer* screen = runTitle();

    tap(screen->getStartButton());
    ASSERT_TRUE(stepUntil([this] { return !sentTo("user/youkedenglu.lua").empty(); }));
    ASSERT_TRUE(answered());
    // Give a wrongly repeated guest request time to reach the server before the requests are
    // counted.
    settle();
    const auto logins = sentTo("user/user_login.lua");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].field("username"), "abcdef");
    EXPECT_EQ(logins[0].field("password"), "secret1");
    EXPECT_EQ(logins[0].field("uuid"), std::to_string(user().getuuid()));
    const auto guests = sentTo("user/youkedenglu.lua");
    ASSERT_EQ(guests.size(), 1u) << "a second status 2 is ignored";
    EXPECT_EQ(guests[0].field("uuid"), std::to_string(user().getuuid()));
    EXPECT_EQ(screen->getLoadStep(), 0);
    // No login was accepted, so the fall-back mark is still raised; a successful guest login
    // clears it.
    EXPECT_TRUE(BeginLayer::isOldData);
    EXPECT_FALSE(BeginLayer::isNormalLogin);
}

TEST_F(TitleLogin, TheGuestFallBackLoadsTheServerCopyOfTheGuestAccount) {
    answer("user/user_login.lua", R"({"result":{"status":2}})");
    // 77 is not the held 5 and "newdata" is true, so by the ordinary rule this would be a fresh
    // load. Only the fall-back's mark makes it user/data.lua.
    answer("user/youkedenglu.lua", loginAnswer(77, "guest77", "g7g7g7", R"("newdata":true)"));
    storeAccount("abcdef", "secret1");
    user().setUserID(5);
    BeginLayer* screen = runTitle();

    tap(screen->getStartButton());
    ASSERT_TRUE(stepUntil([this] { return !sentTo("user/data.lua").empty(); }));
    EXPECT_TRUE(sentTo("user/newdata.lua").empty()) << "the fall-back loads with the flag false";
    EXPECT_FALSE(BeginLayer::isOldData);
    EXPECT_EQ(user().getuserID(), 77);
    // The guest's name and password replace the stored account, so the next start logs in as the
    // guest.
    EXPECT_EQ(store().getString("username", ""), "guest77");
    EXPECT_EQ(StoredPassword::load(), "g7g7g7");
    EXPECT_GT(screen->getLoadStep(), 0);
}

TEST_F(TitleLogin, FailedAndRefusedLoginsLeaveTheTitleAsItWas) {
    storeAccount("abcdef", "secret1");
    BeginLayer* screen = runTitle();
    const struct {
        ScriptedReply reply;
        std::string bubble;
    } cases[] = {
        {ScriptedReply::error(500), words("lianjiechaoshi")},
        {ScriptedReply::closeConnection(), words("lianjiechaoshi")},
        {ScriptedReply::json(R"({"result":{"status":0,"message":"wrong password"}})"), "wrong password"},
    };
    for (const auto& c : cases) {
        // Each case replaces the scripted answer for the same path before the tap that asks for
        // it.
        server.script("/zrelease/user/user_login.lua", c.reply);
        tap(screen->getStartButton());
        // The overlay is up as soon as the tap returns. Checking it first proves that answered()
        // waits for a real request.
        ASSERT_TRUE(hub()->isDengDaiShown());
        ASSERT_TRUE(answered());
        // A refusal shows the server's own message, while a server error and a dropped connection
        // share one text.
        EXPECT_EQ(lastBubble(), c.bubble);
        EXPECT_EQ(screen->getLoadStep(), 0);
        EXPECT_TRUE(screen->getStartButton()->isVisible()) << "start can be pressed again";
        EXPECT_TRUE(widget(screen, "Button_qhzh01")->isVisible()) << "another account can be chosen";
        // Bubbles are limited to one a second. Without this pause the next case's bubble could be
        // held back and lastBubble would return the old one.
        stepFrames(kBubbleGateFrames);
    }
    EXPECT_EQ(sentTo("user/user_login.lua").size(), 3u);
    // Only status 2 leads to the guest login; status 0 and transport failures do not.
    EXPECT_TRUE(sentTo("user/youkedenglu.lua").empty());
}

TEST_F(TitleLogin, ASuccessWithoutTheAccountIsNotALogin) {
    store().setInt("zhuce", 0);
    BeginLayer* screen = runTitle();
    // A known id that none of the answers carries, so any write to it shows.
    user().setUserID(5);
    const std::string answers[] = {
        R"({"result":{"status":1}})",
        R"({"result":{"status":1,"userData":"abc"}})",
        R"({"result":{"status":1,"userData":{"username":"abcdef","password":"x"}}})",
        R"({"result":{"status":1,"userData":{"userID":"9"}}})",
        R"({"result":{"status":"1","userData":{"userID":9}}})",
        R"({"result":[1]})",
        R"(not json)",
    };
    for (const std::string& body : answers) {
        // The answers go directly to the handler. Types are strict: the id "9" and the status "1"
        // are text and do not count as numbers.
        screen->onHttpRequestCompletedLogin(okResponse(body), "user/user_login.lua");
        EXPECT_EQ(store().getInt("zhuce", 0), 0) << body;
        EXPECT_EQ(user().getuserID(), 5) << body;
        EXPECT_EQ(screen->getLoadStep(), 0) << body;
    }
    // A data request would leave some frames later, so let it surface before checking that none
    // was sent.
    settle();
    EXPECT_TRUE(sentTo("user/data.lua").empty());
    EXPECT_TRUE(sentTo("user/newdata.lua").empty());
}

TEST_F(TitleLogin, ChannelSdkEditionsStartTheSdkLoginAndOfferNoAccountSwitch) {
    // The edition is set before the title screen is made, since its buttons are already checked
    // before any tap.
    VersionManager::isAnysdkLogin = true;
    int logins = 0;
    engine::JavaBridge::getInstance()->registerStaticMethod("org/pay/SDKPay", "sdkLogin", "()V", [&logins](const auto&) {
        ++logins;
        return engine::JavaValue{};
    });
    store().setInt("zhuce", 1);
    BeginLayer* screen = runTitle();
    // The stored account mark is 1, so it is the edition, not a missing account, that hides the
    // button.
    EXPECT_FALSE(widget(screen, "Button_qhzh01")->isVisible());
    tap(screen->getStartButton());
    EXPECT_EQ(logins, 1);
    // The login is left to the Java side; no request of the game's own holds the overlay.
    EXPECT_FALSE(hub()->isDengDaiShown());
}

TEST_F(TitleLogin, TheQqChannelShowsTheTwoButtonPanelInsteadOfTheStartButton) {
    VersionManager::UMChannel = "qq";
    int first = 0;
    int second = 0;
    auto count = [](int& n) {
        return [&n](const auto&) {
            ++n;
            return engine::JavaValue{};
        };
    };
    engine::JavaBridge::getInstance()->registerStaticMethod("org/pay/SDKPay", "sdkLogin", "()V", count(first));
    // Each button has its own Java method, and separate counters show that neither tap reaches the
    // other's.
    engine::JavaBridge::getInstance()->registerStaticMethod("org/pay/SDKPay", "sdkLogin2", "()V", count(second));
    BeginLayer* screen = runTitle();
    EXPECT_EQ(screen->getStartButton(), nullptr);
    engine::ui::Widget* qq = widget(screen, "Panel_qq");
    ASSERT_TRUE(qq->isVisible());
    tap(widget(qq, "Button_Kaishi1"));
    tap(widget(qq, "Button_Kaishi2"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // Loading hides this panel just as it hides the start button in the other editions.
    screen->beginload();
    EXPECT_FALSE(qq->isVisible());
}

TEST_F(TitleLogin, TheBackKeyAsksTheJavaSideToExit) {
    int exits = 0;
    engine::JavaBridge::getInstance()->registerStaticMethod("org/pay/SDKPay", "sdkExit", "()V", [&exits](const auto&) {
        ++exits;
        return engine::JavaValue{};
    });
    BeginLayer* screen = runTitle();
    director()->key(engine::KeyCode::Back);
    EXPECT_EQ(exits, 1);
    screen->setVisible(false);
    director()->key(engine::KeyCode::Back);
    EXPECT_EQ(exits, 1) << "only while the screen is visible";
}

}  // namespace
