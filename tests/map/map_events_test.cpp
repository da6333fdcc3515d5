// The map's events, festival and blessing-tree buttons opening their screens through the hub at
// their z-orders, the hub's event red dots (daily recharge, sign-in) on the map and for the
// events hub, and the hub hiding a map button.
#include "game/festival/HuodongLayer.h"
#include "game/festival/LiBaoLayer.h"
#include "game/festival/ZhuFuShu.h"
#include "tests/map/MapFixture.h"
#include "tests/support/ModelEdit.h"

namespace {

// Fixture whose tap hands the widget straight to the map's buttonCallBack, without hit testing, so
// a screen left open cannot get in the way. The frame stepped afterwards gives the hub a turn
// before the test looks for the result.
class MapEvents : public MapFixture {
protected:
    void tap(const std::string& name) {
        touchEnded([this](engine::Ref* s, auto t) { map()->buttonCallBack(s, t); }, widget(name));
        stepFrames(1);
    }
};

TEST_F(MapEvents, ButtonsOpenTheirScreensAtTheirZOrders) {
    runHub();
    showMap();
    EXPECT_EQ(widget("Button_hd01")->getTag(), 101);
    EXPECT_EQ(widget("Button_hd02")->getTag(), 102);
    // Pairs the name under which the hub holds a screen with the description the screen gives
    // itself; both are checked.
    struct Case { const char* button; const char* screen; const char* description; int z; };
    const Case cases[] = {
        {"Button_hd01", HuodongLayer::kName, "HuodongLayer", 5},
        {"Button_hd02", LiBaoLayer::kName, "LiBaoLayer", 7},
        {"Button_shu", ZhuFuShu::kName, "ZhuFuShu", 5},
    };
    for (const Case& c : cases) {
        tap(c.button);
        const engine::Node* screen = hub()->getChildByName(c.screen);
        ASSERT_NE(screen, nullptr) << c.button;
        EXPECT_EQ(screen->getDescription(), c.description);
        EXPECT_EQ(screen->getLocalZOrder(), c.z) << c.button;
        // Takes the screen away again, so that each case starts without the one before.
        hub()->removeChildByName(c.screen);
    }
}

TEST_F(MapEvents, TheClockTickKeepsTheEventDotsOnTheMapAndForTheEventsHub) {
    runHub();
    // Asks through the OfferHub interface, so the dots are checked as its users get them as well
    // as on the map's widgets.
    const OfferHub* offers = hub();
    showMap();
    std::vector<everydaypayData> tiers(3);
    tiers[1].state = 1;
    struct Case { int tierState, signIn; bool recharge, sign; };
    // State 1 lights a dot; 0 and 2 do not. The last case sets the two apart, with recharge off
    // and sign-in on, so neither dot can be following the other.
    for (const Case& c : {Case{1, 1, true, true}, Case{2, 2, false, false}, Case{0, 1, false, true}}) {
        tiers[1].state = c.tierState;
        user().setEverydayPayData(tiers);
        user().setQianDaoState(c.signIn);
        // At 60 frames a second, 61 frames are sure to take in a one-second clock tick.
        stepFrames(61);
        EXPECT_EQ(offers->getHongDian(0), c.recharge) << c.tierState;
        EXPECT_EQ(offers->getHongDian(3), c.sign) << c.signIn;
        EXPECT_EQ(widgetIn("Button_hd07", "Image_th01")->isVisible(), c.recharge) << c.tierState;
        EXPECT_EQ(widgetIn("Button_hd06", "Image_th01")->isVisible(), c.sign) << c.signIn;
    }
    // Indexes other than 0 and 3 answer false even now, with sign-in still lit by the last case;
    // -1 stands for one out of range.
    for (const int other : {1, 2, 4, 5, -1}) EXPECT_FALSE(offers->getHongDian(other)) << other;
}

TEST_F(MapEvents, TheHubHidesAMapButton) {
    runHub();
    NavigationHub* screens = hub();
    screens->hideMenuButton("Button_hd02");  // no map yet: nothing happens
    // The festival button needs both switches. Seeing it after showMap also proves that the early
    // hide was not remembered.
    testsupport::editSwitches(user(), [](ServerSwitches& s) {
        s.channelState = 1;
        s.isJieRi = true;
    });
    showMap();
    ASSERT_TRUE(widget("Button_hd02")->isVisible());
    screens->hideMenuButton("Button_hd02");
    EXPECT_FALSE(widget("Button_hd02")->isVisible());
}

}  // namespace
