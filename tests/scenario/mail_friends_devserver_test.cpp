// Two accounts on the real local server: another player (driven through the server's requests)
// asks the game's guest for friendship and, once friends, sends a stamina gift; the guest, on
// the map, opens the mail, accepts the request, accepts the gift, claims the mail it becomes
// and finds the other player on the friends screen.
#include "engine/ui/widgets/ScrollView.h"
#include "game/social/DengDaiLayer.h"
#include "game/social/EmailLayer.h"
#include "game/social/HaoYouLayer.h"
#include "tests/scenario/DevServerRoad.h"
#include "tests/scenario/OtherPlayer.h"

namespace {

class MailFriendsDevServer : public DevServerRoad {
protected:
    // A fresh install's guest from the title to the map (its map guides taken as done).
    void guestToTheMap() {
        launch();
        logInToTheMap();
    }

    template <class T>
    static T* child() {
        for (engine::Node* c : hub()->getChildren())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    static void tapNamed(engine::Node* root, const std::string& name) { tap(engine::ui::seekWidgetByName(root, name)); }
    // Row j of a scroll view of the screen.
    static engine::Node* row(engine::Node* screen, const char* scroll, int tag) {
        return engine::ui::seekWidget<engine::ui::ScrollView>(screen, scroll)->getInnerContainer()->getChildByTag(tag);
    }
    // Lets the requests in flight come back.
    static bool answered() {
        return stepUntil([] { return child<DengDaiLayer>() == nullptr; }) && (stepFrames(30), true);
    }
};

TEST_F(MailFriendsDevServer, AFriendRequestAndAStaminaGiftReachTheOtherAccount) {
    guestToTheMap();
    const int guest = user().getuserID();
    OtherPlayer alice(m_server->port());
    ASSERT_TRUE(alice.logIn());
    ASSERT_EQ(alice.ask("user/contact_new.lua", "new_contact_userID=" + std::to_string(guest)), 1);
    EXPECT_EQ(alice.ask("user/email_fasong.lua", "haoyouID=" + std::to_string(guest) + "&index=" + std::to_string(guest)), 0)
        << "not friends yet";

    tapNamed(map(), "Button_menu_6");
    ASSERT_TRUE(answered());
    EmailLayer* mail = child<EmailLayer>();
    ASSERT_NE(mail, nullptr);
    ASSERT_EQ(mail->rowsOf(0).size(), 1u);
    EXPECT_EQ(mail->rowsOf(0)[0].userID, alice.id());
    tapNamed(row(mail, "ScrollView_yjjhy02", 0), "Button_ty");
    ASSERT_TRUE(answered());
    EXPECT_EQ(mail->rowsOf(0)[0].state, 2) << "accepted";

    ASSERT_EQ(alice.ask("user/email_fasong.lua", "haoyouID=" + std::to_string(guest) + "&index=" + std::to_string(guest)), 1);
    tapNamed(mail, "Button_youjian1");
    ASSERT_TRUE(answered());
    ASSERT_EQ(mail->rowsOf(1).size(), 1u);
    tapNamed(row(mail, "ScrollView_yjstl02", 0), "Button_ty");
    ASSERT_TRUE(answered());
    EXPECT_EQ(mail->rowsOf(1)[0].state, 2);

    const int packs = user().getGameDaoJuNum(6);
    tapNamed(mail, "Button_youjian3");
    ASSERT_TRUE(answered());
    ASSERT_EQ(mail->systemMail().size(), 1u);
    tapNamed(row(mail, "ScrollView_yjxt02", 0), "Button_yjxtlq");
    ASSERT_TRUE(answered());
    EXPECT_EQ(user().getGameDaoJuNum(6), packs + 1) << "the gift's stamina pack";
    EXPECT_EQ(mail->systemMail()[0].state, 4);
    EXPECT_FALSE(engine::ui::seekWidgetByName(row(mail, "ScrollView_yjxt02", 0), "Button_yjxtlq")->isTouchEnabled());
    tapNamed(mail, "Button_guanbi");
    stepFrames(30);
    ASSERT_EQ(child<EmailLayer>(), nullptr);

    tapNamed(map(), "Button_menu_3");
    ASSERT_TRUE(answered());
    HaoYouLayer* friends = child<HaoYouLayer>();
    ASSERT_NE(friends, nullptr);
    ASSERT_EQ(friends->friends().size(), 2u) << "the guest and alice";
    EXPECT_TRUE(friends->friends()[0].userID == alice.id() || friends->friends()[1].userID == alice.id());
}

}  // namespace
