// The seven-day login rewards as a player uses them: building (the countdown, the VIP progress,
// the state request), the day order for the packs claimed, a claim that sends once however often
// it is tapped and credits the pack of the day the server counted, answers that change nothing,
// the reward tip, and the two ways out.
#include "engine/base/RefPtr.h"
#include "engine/ui/widgets/LoadingBar.h"
#include "game/events/MeiRiDengLu.h"
#include "game/shell/GameTools.h"
#include "tests/events/events_fixture.h"

namespace {

// The state request and the claim go to the same path; the body tells them apart, qiandao_id=1 for
// the state and 2 for a claim. Counts of requests to this path therefore include both.
constexpr const char* kPath = "user/qitiandenglu.lua";

class SevenDayScreen : public EventsFixture {
protected:
    // Builds an accepted answer: claimed is the number of packs taken so far, and today is 1 when
    // today's pack is already taken, 0 when one can still be claimed.
    static std::string answer(int claimed, int today) {
        return R"({"result":{"status":1,"qitiandenglucishu":)" + std::to_string(claimed) + R"(,"shifouqiandao":)" +
               std::to_string(today) + R"(,"time_data":{"month":3}}})";
    }
    // The seven rows are siblings that carry their day number as tag, so the lookup goes through
    // the parent of the first row and still works after the rows have been moved.
    static engine::ui::Widget* day(MeiRiDengLu* screen, int d) {
        return dynamic_cast<engine::ui::Widget*>(find(screen, "Image_flg01")->getParent()->getChildByTag(d));
    }
    // The days from the top of the list down.
    static std::vector<int> order(MeiRiDengLu* screen) {
        std::vector<std::pair<float, int>> rows;
        // Y grows upwards, so the negated height sorts the top row first: rows at 600 and 200
        // become -600 and -200. Rows at equal height would fall back to the day number.
        for (int d = 1; d <= 7; ++d) rows.emplace_back(-day(screen, d)->getPositionY(), d);
        std::sort(rows.begin(), rows.end());
        std::vector<int> days;
        for (const auto& r : rows) days.push_back(r.second);
        return days;
    }
    // Shows a new screen and answers the state request it sends while it is built. The latest
    // request is the one answered, so a test may open a second screen although earlier requests
    // are still in the list.
    MeiRiDengLu* opened(int claimed, int today) {
        MeiRiDengLu* screen = show(MeiRiDengLu::create());
        answerLatest(kPath, answer(claimed, today));
        return screen;
    }
};

TEST_F(SevenDayScreen, BuildingShowsTheCountdownAndAsksForTheState) {
    // The switch holds the end as an absolute time, here an hour after the fixture's start, so the
    // label begins at 3600 seconds.
    testsupport::editSwitches(user(), [](ServerSwitches& s) { s.newPlayerTime = static_cast<int>(kStart) + 3600; });
    MeiRiDengLu* screen = show(MeiRiDengLu::create());
    ASSERT_EQ(requestsTo(kPath).size(), 1u);
    EXPECT_EQ(requestsTo(kPath)[0]->request.body, "userID=42&qiandao_id=1");
    EXPECT_FALSE(find(screen, "Panel_cktik01")->isVisible());
    EXPECT_TRUE(find(screen, "Button_guanbi")->isVisible());
    // Until the state arrives the rows show their day label and no claim button, since the screen
    // can't yet know which day is open.
    for (const auto& [name, text] : {std::pair{"Image_flg01", "第1天"}, {"Image_flg02", "第2天"}, {"Image_flg03", "第3天"}}) {
        EXPECT_EQ(textOf(find(screen, name), "Label_61"), text);
        EXPECT_FALSE(find(find(screen, name), "Button_lingqu")->isVisible());
    }
    EXPECT_EQ(textOf(screen, "Label_hdjs01"), GameTools::intToTimeDay(3600));
    // The clock and the frames move separately: the label is worked out from the clock, 3600 - 10
    // = 3590, and the frames give the screen time to refresh it.
    clock().advance(10);
    stepFrames(70);
    EXPECT_EQ(textOf(screen, "Label_hdjs01"), GameTools::intToTimeDay(3590));
    // The device clock runs past the server's end: the countdown stops at 0.
    clock().advance(7200);
    // 7210 seconds have now passed out of 3600, which would leave -3610 without the stop at 0.
    stepFrames(70);
    EXPECT_EQ(textOf(screen, "Label_hdjs01"), GameTools::intToTimeDay(0));
}

TEST_F(SevenDayScreen, TheDayOrderFollowsThePacksClaimed) {
    const struct {
        int claimed;
        int today;
        // The days still to claim come first and the claimed ones move behind them, both in
        // ascending order. With 3 claimed, day 4 leads and 1, 2, 3 follow; with none or all seven
        // claimed the plain order remains.
        std::vector<int> order;
        int labelled;  // the day showing its "day n" label in the first row, 0: its button shows
    } cases[] = {
        {0, 0, {1, 2, 3, 4, 5, 6, 7}, 0},
        {3, 1, {4, 5, 6, 7, 1, 2, 3}, 4},
        {3, 0, {4, 5, 6, 7, 1, 2, 3}, 0},
        {7, 1, {1, 2, 3, 4, 5, 6, 7}, 0},
    };
    for (const auto& c : cases) {
        MeiRiDengLu* screen = opened(c.claimed, c.today);
        EXPECT_EQ(order(screen), c.order) << c.claimed << " claimed";
        for (int d = 1; d <= 7; ++d) {
            engine::ui::Widget* button = find(day(screen, d), "Button_lingqu");
            engine::ui::Widget* label = find(day(screen, d), "Label_61");
            const bool claimed = d <= c.claimed;
            // One day at most is open: the one after the last claimed, and only while today's pack
            // is not taken. With 3 claimed that is day 4 when today is 0 and no day when today is
            // 1.
            const bool open = d == c.claimed + 1 && c.today == 0;
            EXPECT_EQ(button->isVisible(), claimed || open) << "day " << d << ", " << c.claimed << " claimed";
            // A claimed day keeps its button on show, but it must not be both bright and open to
            // taps; that combination marks the open day alone.
            EXPECT_EQ(button->isVisible() && button->isTouchEnabled() && button->isBright(), open) << "day " << d;
            // The day label and the button exclude each other: the label is left to the days that
            // are neither claimed nor open.
            EXPECT_EQ(label->isVisible(), !claimed && !open) << "day " << d;
            if (label->isVisible()) {
                EXPECT_EQ(textOf(label), "第" + std::to_string(d) + "天");
            }
        }
        if (c.labelled) {
            EXPECT_TRUE(find(day(screen, c.labelled), "Label_61")->isVisible());
        }
        screen->removeFromParent();
    }
}

TEST_F(SevenDayScreen, EachDayShowsItsPack) {
    MeiRiDengLu* screen = opened(0, 0);
    // Day 1: "9,2000;10,10;1,1".
    engine::ui::Widget* first = day(screen, 1);
    // A pack is a list of "id,count" pairs, and pair n fills icon n. The id becomes the icon's
    // tag, from which the tip later finds the name, and the count goes to the label: "9,2000"
    // gives tag 9 and "x2000".
    EXPECT_EQ(find(first, "Image_qdg01")->getTag(), 9);
    EXPECT_EQ(textOf(find(first, "Image_qdg01"), "Label_sl01"), "x2000");
    EXPECT_EQ(find(first, "Image_qdg03")->getTag(), 1);
    EXPECT_TRUE(find(first, "Image_qdg03")->isTouchEnabled());
    EXPECT_FALSE(find(first, "Image_qdg04")->isVisible()) << "an icon without a pair hides";
    // Day 7 has four pairs.
    EXPECT_EQ(find(day(screen, 7), "Image_qdg04")->getTag(), 2001);
    EXPECT_TRUE(find(day(screen, 7), "Image_qdg04")->isVisible());
}

TEST_F(SevenDayScreen, AClaimSendsOnceAndCreditsTheCountedDay) {
    MeiRiDengLu* screen = opened(3, 0);
    engine::ui::Widget* button = find(day(screen, 4), "Button_lingqu");
    // Balances are compared as differences, so the test does not depend on what the loaded player
    // starts with.
    const int diamonds = user().getZuanShi();
    const int item3 = user().getGameDaoJuNum(3);
    tap(button);
    EXPECT_TRUE(screen->isClaiming());
    // Calling the handler directly goes round the button's touch flag, so the screen's own
    // claiming state has to stop the second request.
    screen->menuCallBack(button, engine::ui::TouchEventType::Ended);
    ASSERT_EQ(requestsTo(kPath).size(), 2u) << "a double tap sends one claim";
    EXPECT_EQ(requestsTo(kPath)[1]->request.body, "userID=42&qiandao_id=2");

    // The count moves from 3 to 4, and that new count names the pack to credit.
    answerLatest(kPath, answer(4, 1));
    // Day 4: "10,20;3,2".
    EXPECT_EQ(user().getZuanShi() - diamonds, 20);
    EXPECT_EQ(user().getGameDaoJuNum(3) - item3, 2);
    EXPECT_TRUE(called("qiPao " + words::text("lingquchenggong")));
    EXPECT_EQ(user().getSwitches().qiTianDengLuCiShu, 4);
    EXPECT_EQ(user().getSwitches().qiTianQianDaoState, 1) << "the map's seven-day mark goes out";
    // The order is redrawn from the new count: day 4 joins the claimed days at the end and day 5
    // leads.
    EXPECT_EQ(order(screen), (std::vector<int>{5, 6, 7, 1, 2, 3, 4}));
    EXPECT_FALSE(find(day(screen, 4), "Button_lingqu")->isBright());
    EXPECT_EQ(textOf(find(day(screen, 5), "Label_61")), "第5天");

    // The server counted another day than the one tapped (a claim from another device came
    // first): its day is the one credited.
    MeiRiDengLu* stale = opened(4, 0);
    // Taken after the first claim, so the check below covers the second claim alone. The diamond
    // baseline still dates from the start of the test, hence 20 + 30 further down.
    const int coins = user().getJinBi();
    tap(find(day(stale, 5), "Button_lingqu"));
    // The count jumps from 4 to 6. The pack of day 6 alone is credited: 30 diamonds, with neither
    // the tapped day 5 nor a sum of both days.
    answerLatest(kPath, answer(6, 1));
    // Day 6: "10,30;2002,3"; not day 5's 5000 coins.
    EXPECT_EQ(user().getJinBi(), coins);
    EXPECT_EQ(user().getZuanShi() - diamonds, 20 + 30);
}

TEST_F(SevenDayScreen, AnswersThatChangeNothing) {
    MeiRiDengLu* screen = opened(2, 0);
    const int coins = user().getJinBi();
    const int diamonds = user().getZuanShi();
    // In order: no reply at all, a refusal with a message, JSON that is not an object, and an
    // accepted answer whose count is still 2.
    const std::vector<std::function<void()>> answers = {
        [&] { failLatest(kPath); },
        [&] { answerLatest(kPath, R"({"result":{"status":0,"message":"今天没有可领取的奖励"}})"); },
        [&] { answerLatest(kPath, "[1,2]"); },
        // Accepted, but the count did not move: nothing new to credit.
        [&] { answerLatest(kPath, answer(2, 1)); },
    };
    for (std::size_t i = 0; i < answers.size(); ++i) {
        engine::ui::Widget* button = find(day(screen, 3), "Button_lingqu");
        // The rounds share one screen and depend on the button still being open. If it went away
        // early the loop would stop, and the request count after it would fail.
        if (!button->isVisible()) break;
        tap(button);
        answers[i]();
        EXPECT_FALSE(screen->isClaiming()) << i;
        EXPECT_EQ(user().getJinBi(), coins) << i;
        EXPECT_EQ(user().getZuanShi(), diamonds) << i;
        // After the first three answers the player must be able to try again. The fourth also
        // reports today's pack as taken, so the button need not stay open.
        if (i < 3) {
            EXPECT_TRUE(find(day(screen, 3), "Button_lingqu")->isTouchEnabled()) << "taps again after answer " << i;
        }
    }
    // One state request and four claims: each failed claim has to release the claiming state, or
    // the next tap would send nothing.
    EXPECT_EQ(requestsTo(kPath).size(), 5u);
    EXPECT_TRUE(screen->isClaimedToday());
}

TEST_F(SevenDayScreen, VipProgressInTheList) {
    const struct {
        int vip;
        int accumulated;
        // At VIP 1, 150 of 300 fills half the bar and leaves 300 - 150 = 150 to go for level 2. At
        // VIP 5, the 9000 collected is shown capped as 8000:8000 with a full bar, the next level
        // stays at 5 and 0 remains.
        float percent;
        std::string counts;
        std::string next;
        std::string remaining;
    } cases[] = {
        {5, 9000, 100, "8000:8000", "5", "0"},
        {1, 150, 50, "150:300", "2", "150"},
    };
    for (const auto& c : cases) {
        // The level and the collected amount are set before the screen opens, because it fills in
        // the progress from them.
        user().setVIPLevel(c.vip);
        store().setInt("jileivipzuanshi", c.accumulated);
        MeiRiDengLu* screen = opened(0, 0);
        EXPECT_FLOAT_EQ(dynamic_cast<engine::ui::LoadingBar*>(find(screen, "ProgressBar_cz02"))->getPercent(), c.percent);
        EXPECT_EQ(textOf(screen, "AtlasLabel_czz02"), c.counts);
        EXPECT_EQ(textOf(screen, "AtlasLabel_vipj01"), std::to_string(c.vip));
        EXPECT_EQ(textOf(screen, "AtlasLabel_vipj02"), c.next);
        EXPECT_EQ(textOf(screen, "Label_zgm01"), c.remaining);
        EXPECT_EQ(textOf(screen, "Label_czts01"), "再充值即可成为VIP" + c.next);
        screen->removeFromParent();
    }
}

TEST_F(SevenDayScreen, ARewardIconShowsItsName) {
    MeiRiDengLu* screen = opened(0, 0);
    engine::ui::Widget* tip = find(screen, "Panel_cktik01");
    tap(find(day(screen, 1), "Image_qdg03"));
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(textOf(tip, "Label_tsxx01"), "一键上菜");
    // The icon and the frame hang under different parents, so both positions are converted to
    // world space before the offset of (120, -30) is compared.
    const engine::Vec2 icon = find(day(screen, 1), "Image_qdg03")->getParent()->convertToWorldSpace(find(day(screen, 1), "Image_qdg03")->getPosition());
    const engine::Vec2 frame = find(tip, "Image_167")->getParent()->convertToWorldSpace(find(tip, "Image_167")->getPosition());
    EXPECT_FLOAT_EQ(frame.x, icon.x + 120);
    EXPECT_FLOAT_EQ(frame.y, icon.y - 30);
    tap(tip);
    EXPECT_FALSE(tip->isVisible()) << "a tap on the tip hides it";
    // A decoration's name comes from the decoration table.
    screen->tipCallBack(find(day(screen, 6), "Image_qdg02"), engine::ui::TouchEventType::Ended);
    EXPECT_EQ(textOf(tip, "Label_tsxx01"),
              Singleton<SXmlManage>::getInstance()->getXmlCCStringForName("xml/zhuangshi.xml", "2002", "mingcheng"));
}

TEST_F(SevenDayScreen, TheWaysOut) {
    MeiRiDengLu* screen = opened(0, 0);
    // Leaving removes the screen from its parent, which may drop the last reference. The extra one
    // keeps it valid for the getParent() check.
    const engine::RefPtr<MeiRiDengLu> hold(screen);
    tap(find(screen, "Button_chongzhi"));
    EXPECT_TRUE(called("toShop widget"));
    EXPECT_EQ(screen->getParent(), nullptr);

    MeiRiDengLu* again = opened(0, 0);
    const engine::RefPtr<MeiRiDengLu> holdAgain(again);
    tap(find(again, "Button_guanbi"));
    EXPECT_NE(again->getParent(), nullptr) << "the panel shrinks first";
    // Closing runs an animation and removes the screen at its end, so frames must pass first; the
    // way to the shop above leaves at once.
    stepFrames(30);
    EXPECT_EQ(again->getParent(), nullptr);
}

}  // namespace
