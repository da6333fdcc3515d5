// The monthly sign-in and the seven-day rewards against the real local server, as a player goes
// them: the map's sign-in button (with its red mark) opens the calendar, a sign credits the day's
// reward and the mark goes out, a second visit shows the day signed; the seven-day button opens
// the packs, today's is claimed and credited once, and tomorrow's pack waits for tomorrow.
#include "engine/ui/WidgetFinder.h"
#include "game/events/MeiRiDengLu.h"
#include "game/events/QianDaoLayer.h"
#include "tests/scenario/DevServerRoad.h"

namespace {

class SignInDevServer : public DevServerRoad {
protected:
    static QianDaoLayer* signIn() { return dynamic_cast<QianDaoLayer*>(hub()->getChildByName(QianDaoLayer::kName)); }
    static MeiRiDengLu* sevenDays() { return dynamic_cast<MeiRiDengLu*>(hub()->getChildByName(MeiRiDengLu::kName)); }
    static engine::ui::Widget* named(engine::Node* root, const std::string& name) {
        return engine::ui::seekWidgetByName(root, name);
    }
    static bool shown(engine::Node* root, const std::string& name) {
        engine::ui::Widget* w = root ? named(root, name) : nullptr;
        return w && w->isVisible();
    }
    static engine::ui::Widget* mark(const std::string& button) { return named(named(map(), button), "Image_th01"); }
    // Day d's row of the seven-day list.
    static engine::Node* day(int d) { return named(sevenDays(), "Image_flg01")->getParent()->getChildByTag(d); }
};

TEST_F(SignInDevServer, APlayerSignsTheMonthAndClaimsTheFirstPack) {
    launch();
    logInToTheMap();
    ASSERT_TRUE(stepUntil([] { return mark("Button_hd06")->isVisible(); })) << "today is not signed yet";

    // The fixture's day is in March: group 1, whose day 1 gives 5 of ingredient 3.
    const int beef = user().getCailiaoData()[3].num;
    tap(named(map(), "Button_hd06"));
    stepFrames(2);
    ASSERT_NE(signIn(), nullptr) << "the map's sign-in button opens the calendar";
    ASSERT_TRUE(stepUntil([] { return shown(signIn(), "Button_qiandao"); }));
    tap(named(signIn(), "Button_qiandao"));
    tap(named(signIn(), "Button_qiandao"));
    ASSERT_TRUE(stepUntil([] { return shown(signIn(), "Button_qiandao_0"); }));
    stepFrames(10);
    EXPECT_EQ(signIn()->getQianDaoCiShu(), 1) << "the double tap signed one day";
    EXPECT_EQ(user().getCailiaoData()[3].num, beef + 5);
    ASSERT_TRUE(stepUntil([] { return !mark("Button_hd06")->isVisible(); }, 3)) << "the mark goes out";
    tap(named(signIn(), "Button_qiandao_0"));
    stepFrames(2);
    EXPECT_EQ(signIn(), nullptr);

    tap(named(map(), "Button_hd06"));
    ASSERT_TRUE(stepUntil([] { return shown(signIn(), "Button_qiandao_0"); })) << "the server says today is signed";
    EXPECT_EQ(signIn()->getQianDaoCiShu(), 1);
    ASSERT_TRUE(stepUntil([] { return shown(signIn(), "Button_guanbi"); })) << "the close button follows the entrance";
    tap(named(signIn(), "Button_guanbi"));
    stepFrames(2);
    EXPECT_EQ(signIn(), nullptr);

    ASSERT_TRUE(shown(map(), "Button_hd04")) << "a new player sees the seven-day rewards";
    EXPECT_TRUE(mark("Button_hd04")->isVisible());
    const int coins = user().getJinBi();
    const int diamonds = user().getZuanShi();
    tap(named(map(), "Button_hd04"));
    stepFrames(2);
    ASSERT_NE(sevenDays(), nullptr) << "the map's seven-day button opens the packs";
    ASSERT_TRUE(stepUntil([] { return shown(day(1), "Button_lingqu") && named(day(1), "Button_lingqu")->isBright(); }));
    tap(named(day(1), "Button_lingqu"));
    tap(named(day(1), "Button_lingqu"));
    ASSERT_TRUE(stepUntil([] { return sevenDays()->getClaimed() == 1; }));
    stepFrames(10);
    // Day 1: 2000 coins and 10 diamonds (and an item).
    EXPECT_EQ(user().getJinBi(), coins + 2000);
    EXPECT_EQ(user().getZuanShi(), diamonds + 10);
    EXPECT_FALSE(named(day(1), "Button_lingqu")->isBright());
    EXPECT_TRUE(shown(day(2), "Label_61")) << "tomorrow's pack waits";
    EXPECT_FALSE(shown(day(2), "Button_lingqu"));
    stepFrames(2);
    EXPECT_FALSE(mark("Button_hd04")->isVisible());
    ASSERT_TRUE(shown(sevenDays(), "Button_guanbi"));
    tap(named(sevenDays(), "Button_guanbi"));
    stepFrames(30);
    EXPECT_EQ(sevenDays(), nullptr);

    // The next day the second pack opens.
    m_server->advance(86400);
    tap(named(map(), "Button_hd04"));
    ASSERT_TRUE(stepUntil([] { return sevenDays() && shown(day(2), "Button_lingqu"); }));
    EXPECT_EQ(sevenDays()->getClaimed(), 1);
}

}  // namespace
