// The slot machine against the real local server, as a player goes it: the map's slot button
// opens it, a play is charged and its prize (the server's) credited, the reels land on the
// prize, and after the day's five plays the machine refuses.
#include "engine/ui/WidgetFinder.h"
#include "game/shop/ChouZuanShi.h"
#include "tests/scenario/DevServerRoad.h"

namespace {

class SlotDevServer : public DevServerRoad {
protected:
    static ChouZuanShi* slots() { return dynamic_cast<ChouZuanShi*>(hub()->getChildByName(ChouZuanShi::kName)); }
    static engine::ui::Widget* named(engine::Node* root, const std::string& name) {
        return engine::ui::seekWidgetByName(root, name);
    }
};

TEST_F(SlotDevServer, APlayerPlaysTheDaysFivePlays) {
    launch();
    logInToTheMap();
    user().setZuanShi(1000);
    tap(named(map(), "Button_hd08"));
    stepFrames(2);
    ASSERT_NE(slots(), nullptr) << "the map's slot button opens the machine";
    const int costs[] = {10, 20, 50, 100, 200};
    for (int n = 1; n <= 5; ++n) {
        const int before = user().getZuanShi();
        tap(named(slots(), "Button_choujiang"));
        ASSERT_TRUE(stepUntil([n] { return user().getChouZuanShiNum() == n; })) << "play " << n;
        const int prize = slots()->getPrize();
        EXPECT_GE(prize, 1);
        EXPECT_EQ(user().getZuanShi(), before - costs[n - 1] + prize);
        ASSERT_TRUE(stepUntil([] { return !slots()->isSpinning(); }, 30)) << "the reels stop";
        const std::array<int, 5> digits = slots()->shownDigits();
        EXPECT_EQ(digits[0] * 10000 + digits[1] * 1000 + digits[2] * 100 + digits[3] * 10 + digits[4], prize);
    }
    const int after = user().getZuanShi();
    tap(named(slots(), "Button_choujiang"));
    stepFrames(2);
    EXPECT_EQ(user().getZuanShi(), after) << "the sixth play is refused on the device";
    tap(named(slots(), "Button_guanbi"));
    stepFrames(2);
    EXPECT_EQ(slots(), nullptr);
}

}  // namespace
