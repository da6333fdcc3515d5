// The popup the title screen opens once the map shows after a login: the festival packs while a
// festival runs, else the promotions; none while a tutorial runs, before a login, or when the
// server's channel flag is not 1.
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/social/BeginLayer.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ModelEdit.h"
#include "tests/support/RecordingHub.h"

namespace {

class TitlePopup : public support::GameFixture {};

TEST_F(TitlePopup, AfterALoginTheFestivalPacksOrThePromotions) {
    struct Case { bool tutorial, loggedIn; int channel; bool festival; const char* call; };
    const Case cases[] = {
        {false, true, 1, true, "tojierilibao"},
        {false, true, 1, false, "denglu_tanchu"},
        {true, true, 1, true, nullptr},
        {false, false, 1, true, nullptr},
        {false, true, 0, true, nullptr},
        {false, true, 2, false, nullptr},
    };
    UserData& u = *Singleton<UserData>::getInstance();
    for (const Case& c : cases) {
        support::RecordingHub hub;
        u.setGameYinDao(c.tutorial);
        u.setIsDengLu(c.loggedIn);
        testsupport::editSwitches(u, [&c](ServerSwitches& s) {
            s.channelState = c.channel;
            s.isJieRi = c.festival;
        });
        BeginLayer::showLoginPopup(hub);
        EXPECT_EQ(hub.calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{})
            << c.tutorial << c.loggedIn << c.channel << c.festival;
    }
}

}  // namespace
