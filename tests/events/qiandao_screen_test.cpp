// The monthly sign-in as a player uses it: the state request and the calendar it draws (the
// month's days eight to a row, the days signed tinted, the VIP marks), a sign that credits the
// reward of the new days-signed count once however often the button is tapped, the answers that
// change nothing, and closing.
#include <numeric>

#include "engine/base/RefPtr.h"
#include "game/events/QianDaoLayer.h"
#include "game/shell/SXmlManage.h"
#include "tests/events/events_fixture.h"

namespace {

// Reading the state and signing share this path and differ in the body's qiandao_id, 1 for the
// state and 2 for a sign.
constexpr const char* kPath = "user/qiandao.lua";

class QianDaoScreen : public EventsFixture {
protected:
    // Builds an accepted answer from the month, the number of days signed in it, and whether today
    // is already signed (1) or not (0). The month sits one level deeper, inside time_data.
    static std::string answer(int month, int signedDays, int today) {
        return R"({"result":{"status":1,"time_data":{"month":)" + std::to_string(month) + R"(},"qiandaocishu":)" +
               std::to_string(signedDays) + R"(,"shifouqiandao":)" + std::to_string(today) + "}}";
    }
    // The visible day cells of the calendar, by tag.
    static std::vector<int> shownDays(QianDaoLayer* screen) {
        // Hidden children are left out, so templates that are still in the panel don't count as
        // days. Sorting makes the result independent of the order in which the cells were added.
        std::vector<int> days;
        for (const engine::Node* child : find(screen, "Panel_jchd05")->getChildren())
            if (child->isVisible()) days.push_back(child->getTag());
        std::sort(days.begin(), days.end());
        return days;
    }
    // A cell's tag is its day of the month, and the lookup takes hidden children too.
    static engine::ui::Widget* cell(QianDaoLayer* screen, int d) {
        return dynamic_cast<engine::ui::Widget*>(find(screen, "Panel_jchd05")->getChildByTag(d));
    }
    // A row id joins the month's group and the day: group 3, day 10 is row 310. Reading the
    // expected text from the table keeps the test valid when the rewards change.
    static std::string tableValue(int id, const char* column) {
        return Singleton<SXmlManage>::getInstance()->getXmlCCStringForName("xml/qiandao.xml", std::to_string(id), column);
    }
};

TEST_F(QianDaoScreen, TheFebruaryCalendarShowsTwentyNineDays) {
    user().setVIPLevel(2);
    QianDaoLayer* screen = show(QianDaoLayer::create());
    ASSERT_EQ(requestsTo(kPath).size(), 1u);
    EXPECT_EQ(requestsTo(kPath)[0]->request.body, "userID=42&qiandao_id=1");
    EXPECT_TRUE(shownDays(screen).empty()) << "the templates hide until the state arrives";
    EXPECT_FALSE(find(screen, "Button_qiandao")->isVisible());
    EXPECT_FALSE(find(screen, "Button_qiandao_0")->isVisible());
    EXPECT_TRUE(find(screen, "Button_guanbi")->isVisible()) << "shown once the panel popped in";
    EXPECT_EQ(textOf(screen, "AtlasLabel_m_vipj01"), "2");

    // Taken before the state answer, which already reports three signed days; these must not be
    // paid out again when the screen opens.
    const int coins = user().getJinBi();
    answerLatest(kPath, answer(2, 3, 0));
    std::vector<int> all(29);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(shownDays(screen), all) << "February has 29 days in every year";
    EXPECT_EQ(textOf(screen, "Label_ljqdc01"), "3次");
    EXPECT_TRUE(find(screen, "Button_qiandao")->isVisible());
    EXPECT_FALSE(find(screen, "Button_qiandao_0")->isVisible());
    EXPECT_EQ(user().getJinBi(), coins) << "the state answer credits nothing";

    const engine::Vec2 first = cell(screen, 1)->getPosition();
    const engine::Vec2 second = cell(screen, 2)->getPosition();
    const engine::Vec2 ninth = cell(screen, 9)->getPosition();
    const engine::Vec2 last = cell(screen, 29)->getPosition();
    // With eight cells to a row, 29 = 3 * 8 + 5: three full rows above it and the fifth place in
    // its own, so four column steps and three row steps from day 1. Day 2 gives the column step
    // and day 9, the first of the second row, the row step.
    EXPECT_FLOAT_EQ(last.x, first.x + 4 * (second.x - first.x)) << "day 29 is the fifth of its row";
    EXPECT_FLOAT_EQ(last.y, first.y - 3 * (first.y - ninth.y)) << "day 29 is on the fourth row";
    // Days 1 to 3 are signed, so days 3 and 4 lie on either side of the boundary between the
    // tinted and the plain cells.
    for (const int d : {1, 3}) EXPECT_EQ(cell(screen, d)->getColor(), (engine::Color3B{138, 120, 120})) << d;
    for (const int d : {4, 29}) EXPECT_EQ(cell(screen, d)->getColor(), (engine::Color3B{255, 255, 255})) << d;
    // Group 3 (February): each cell shows its row's count and, from a VIP level, the VIP mark.
    for (const int d : {1, 10, 29}) {
        EXPECT_EQ(textOf(cell(screen, d), "AtlasLabel_hdcs01"), tableValue(300 + d, "number")) << d;
        // A level of "0" in the table means the day has no VIP bonus, so its mark must be hidden
        // and its text is not checked.
        const std::string vip = tableValue(300 + d, "vip_num");
        EXPECT_EQ(find(cell(screen, d), "Image_vipf01")->isVisible(), vip != "0") << d;
        if (vip != "0") {
            EXPECT_EQ(textOf(cell(screen, d), "Label_vipf02"), "VIP" + vip + "双倍");
        }
    }
}

TEST_F(QianDaoScreen, ASignCreditsTheRowOfTheNewCountOnce) {
    // Group 2 (January) day 3 gives 10 diamonds, doubled from VIP 3; the fixture's date is the
    // 10th, whose row (30 diamonds) must not be the one credited.
    const struct {
        int vip;
        int diamonds;
    } cases[] = {{3, 20}, {2, 10}};
    for (const auto& c : cases) {
        // Both rounds count requests from the start, so those of the previous screen are dropped
        // first.
        held.clear();
        user().setVIPLevel(c.vip);
        // Set before the screen is built: the channel value hides the VIP note, and the sign state
        // starts at 1 so that the 2 expected after signing is a real change.
        testsupport::editSwitches(user(), [](ServerSwitches& s) {
            s.channelState = 0;
            s.qianDaoState = 1;
        });
        QianDaoLayer* screen = show(QianDaoLayer::create());
        EXPECT_FALSE(find(screen, "Image_140")->isVisible()) << "the channel hides the VIP note";
        answerLatest(kPath, answer(1, 2, 0));
        ASSERT_EQ(shownDays(screen).size(), 31u);
        const int diamonds = user().getZuanShi();
        tap(find(screen, "Button_qiandao"));
        EXPECT_TRUE(screen->isSigning());
        EXPECT_FALSE(find(screen, "Button_qiandao")->isTouchEnabled()) << "no second sign while one is on its way";
        // The direct call gets past the disabled button, so the signing flag itself must refuse a
        // second request.
        screen->menuCallBack(find(screen, "Button_qiandao"), engine::ui::TouchEventType::Ended);
        ASSERT_EQ(requestsTo(kPath).size(), 2u) << "a double tap sends one sign";
        EXPECT_EQ(requestsTo(kPath)[1]->request.body, "userID=42&qiandao_id=2");

        // The count goes from 2 to 3, so row 203 pays: 10 diamonds at VIP 2 and 2 * 10 = 20 at VIP
        // 3.
        answerLatest(kPath, answer(1, 3, 1));
        EXPECT_EQ(user().getZuanShi() - diamonds, c.diamonds) << "VIP " << c.vip;
        EXPECT_EQ(user().getSwitches().qianDaoState, 2);
        EXPECT_TRUE(called("qiPao " + words::text("lingquchenggong")));
        EXPECT_FALSE(find(screen, "Button_qiandao")->isVisible());
        EXPECT_TRUE(find(screen, "Button_qiandao_0")->isVisible());
        EXPECT_EQ(textOf(screen, "Label_ljqdc01"), "3次");
        // The calendar follows the answer without being reopened: the newly signed day 3 takes the
        // tint.
        EXPECT_EQ(cell(screen, 3)->getColor(), (engine::Color3B{138, 120, 120}));
        EXPECT_FALSE(screen->isSigning());
        screen->removeFromParent();
    }
}

TEST_F(QianDaoScreen, AnswersThatChangeNothing) {
    QianDaoLayer* screen = show(QianDaoLayer::create());
    answerLatest(kPath, answer(4, 5, 0));
    const int coins = user().getJinBi();
    const int diamonds = user().getZuanShi();
    // In order: no reply, a refusal, a body that is not JSON, and a status sent as the text "1"
    // instead of the number. Two of them carry a count of 6, which must not replace the 5 on the
    // screen.
    const std::vector<std::function<void()>> answers = {
        [&] { failLatest(kPath); },
        [&] { answerLatest(kPath, R"({"result":{"status":0,"message":"今天已经签到过了","qiandaocishu":6}})"); },
        [&] { answerLatest(kPath, "<html>busy</html>"); },
        [&] { answerLatest(kPath, R"({"result":{"status":"1","qiandaocishu":6}})"); },
    };
    for (std::size_t i = 0; i < answers.size(); ++i) {
        tap(find(screen, "Button_qiandao"));
        answers[i]();
        EXPECT_EQ(screen->getQianDaoCiShu(), 5) << i;
        EXPECT_TRUE(find(screen, "Button_qiandao")->isVisible()) << i;
        // A failed sign has to give the button back, or the next round's tap would send nothing
        // and the total below would be short.
        EXPECT_TRUE(find(screen, "Button_qiandao")->isTouchEnabled()) << "the button takes taps again, answer " << i;
        EXPECT_EQ(textOf(screen, "Label_ljqdc01"), "5次");
    }
    // One state request and one sign for each of the four answers, five in total.
    EXPECT_EQ(requestsTo(kPath).size(), 1u + answers.size());
    EXPECT_FALSE(called("qiPao " + words::text("lingquchenggong")));
    // Accepted but without the server's new count: no day to credit.
    tap(find(screen, "Button_qiandao"));
    // The sign counts as done, so the button changes over, but without a new count the screen
    // cannot tell which row to pay and credits nothing.
    answerLatest(kPath, R"({"result":{"status":1,"shifouqiandao":1}})");
    EXPECT_EQ(user().getJinBi(), coins);
    EXPECT_EQ(user().getZuanShi(), diamonds);
    EXPECT_TRUE(find(screen, "Button_qiandao_0")->isVisible());
}

TEST_F(QianDaoScreen, ABadMonthDrawsNoCalendar) {
    QianDaoLayer* screen = show(QianDaoLayer::create());
    // Month 13 lies outside 1..12 and so has no calendar to draw, although the rest of the answer
    // is valid.
    answerLatest(kPath, R"({"result":{"status":1,"time_data":{"month":13},"qiandaocishu":2,"shifouqiandao":0}})");
    EXPECT_TRUE(shownDays(screen).empty());
    // Here time_data is an array and holds no month. No second request was sent, so this answers
    // the same held request once more.
    answerLatest(kPath, R"({"result":{"status":1,"time_data":[],"qiandaocishu":2}})");
    EXPECT_TRUE(shownDays(screen).empty());
}

TEST_F(QianDaoScreen, BothButtonsClose) {
    for (const char* name : {"Button_guanbi", "Button_qiandao_0"}) {
        QianDaoLayer* screen = show(QianDaoLayer::create());
        // Today counts as signed, which brings up Button_qiandao_0; without that the second round
        // would have no visible button to tap.
        answerLatest(kPath, answer(3, 1, 1));
        // Keeps the screen valid after closing removes it from its parent, so getParent() can
        // still be read.
        const engine::RefPtr<QianDaoLayer> hold(screen);
        tap(find(screen, name));
        EXPECT_EQ(screen->getParent(), nullptr) << name;
    }
}

}  // namespace
