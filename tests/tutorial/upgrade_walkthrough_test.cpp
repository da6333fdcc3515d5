// The facility-upgrade walkthroughs of frontier levels 3, 4, 5 and 7 on the real map and upgrade
// panel: each opens the panel, selects its facility, starts and finishes the upgrade (the badges
// marking both buttons free, and the first step is free), closes the result and ends with its
// milestone, the panel's back button answering the first tap after; level 3's then leaves the
// panel and walks into level 3. A step that cannot pay (a facility already past its first step)
// lets the player go.
#include <string>

#include "engine/core/NodeFinder.h"
#include "engine/ui/widgets/Widget.h"
#include "game/restaurant/ShengJi.h"
#include "game/tutorial/UpgradeWalkthrough.h"
#include "tests/tutorial/map_guide_fixture.h"

namespace tutorial::testing {
namespace {

struct Member {
    int level;
    const char* panel;
    int milestone;
    bool first;    // level 3's walkthrough: a newspaper first, the badge kept, the level after
    int facility;  // the facility it upgrades
};

class UpgradeWalkthrough : public MapGuideFixture, public ::testing::WithParamInterface<Member> {
protected:
    ShengJi* panel() const { return hub->getShengJi(); }
    // Searching inside the row's own panel keeps a button of the same name elsewhere from being
    // returned. Null when the row's panel is not found.
    engine::ui::Widget* button(const char* name) const {
        engine::ui::Widget* p = engine::ui::seekWidgetByName(panel(), GetParam().panel);
        return p ? engine::ui::seekWidgetByName(engine::ui::seekWidgetByName(p, "Panel_dadj"), name) : nullptr;
    }
    // A missing button counts as unbadged, so only a true result proves that the button was found.
    bool badged(const char* name) const {
        engine::ui::Widget* b = button(name);
        return b && b->getChildByName(::guide::kFreeBadge);
    }
    int id() const { return 10000 + GetParam().level; }
    // The first step of the walkthrough (level 3's newspaper comes before it).
    int first() const { return GetParam().first ? 2 : 1; }
};

TEST_P(UpgradeWalkthrough, UpgradesItsFacilityForFreeLooksAndEndsWithItsMilestone) {
    const Member& m = GetParam();
    showMap(m.level);
    ASSERT_TRUE(at(id(), 1));
    if (m.first) {
        EXPECT_TRUE(dialogShows(2)) << "the newspaper";
        follow();
    }
    ASSERT_TRUE(at(id(), first()));
    follow(1.2f);
    ASSERT_TRUE(at(id(), first() + 1));
    ASSERT_NE(panel(), nullptr) << "the map's upgrade button opened the panel";
    follow();
    ASSERT_TRUE(at(id(), first() + 2)) << "the facility selected";
    EXPECT_TRUE(badged("Button_djsj01"));
    const int facility = button("Button_djsj01")->getTag();
    const int level = user().getChuJuLevel(facility);
    EXPECT_EQ(facility, m.facility);
    const int coins = user().getJinBi();
    const int diamonds = user().getZuanShi();
    follow();
    ASSERT_TRUE(at(id(), first() + 3)) << "the upgrade started";
    EXPECT_EQ(user().getShengJiIndex(facility), 1);
    EXPECT_EQ(user().getJinBi(), coins) << "the first step is free, as the badge says";
    EXPECT_TRUE(badged("Button_djwc01"));
    EXPECT_EQ(badged("Button_djsj01"), m.first) << "only level 3's keeps the upgrade button's badge";
    follow();
    EXPECT_FALSE(badged("Button_djwc01"));
    run(3);
    ASSERT_TRUE(at(id(), first() + 5)) << "the upgrade effect ended";
    EXPECT_EQ(user().getChuJuLevel(facility), level + 1);
    EXPECT_EQ(user().getZuanShi(), diamonds) << "and finishing it now";
    EXPECT_TRUE(engine::ui::seekWidgetByName(panel(), "Panel_sjxx01")->isVisible());
    follow();
    ASSERT_TRUE(at(id(), first() + 6));
    EXPECT_FALSE(engine::ui::seekWidgetByName(panel(), "Panel_sjxx01")->isVisible());
    EXPECT_FALSE(panel()->isResultPending());
    follow();
    if (!m.first) {
        EXPECT_TRUE(playerIsFree());
        ASSERT_NE(panel(), nullptr) << "the panel stays open";
        // Its back button answers the player's first tap once the guide has ended.
        run(0.1f);
        ASSERT_TRUE(engine::tapNodeByName("Button_fanhui"));
        run(0.1f);
        EXPECT_EQ(panel(), nullptr) << "the panel left at the first tap on its back button";
    } else {
        ASSERT_TRUE(at(id(), 9)) << "the back button";
        EXPECT_FALSE(badged("Button_djsj01")) << "no badge outlives the walkthrough";
        follow();
        ASSERT_TRUE(at(id(), 10));
        EXPECT_EQ(panel(), nullptr) << "the panel left";
        follow(1);
        ASSERT_TRUE(at(id(), 12));
        follow();
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(user().getDangQianGuan(), 3);
    }
    EXPECT_EQ(store().getInt("YinDaoNum", 0), m.milestone);
}

TEST_P(UpgradeWalkthrough, APlayerWhoCannotPayIsLetGo) {
    for (const bool coins : {true, false}) {
        SCOPED_TRACE(coins ? "no coins for the upgrade" : "no diamonds to finish it");
        plantInt("mapGuide_" + std::to_string(GetParam().level), 0);
        user().setChuJuLevel(GetParam().facility, 1 - user().getChuJuLevel(GetParam().facility));
        showMap(GetParam().level);
        if (GetParam().first) follow();
        follow(1.2f);
        follow();
        if (coins) user().setJinBi(0);
        follow();
        if (!coins) {
            user().setZuanShi(0);
            follow();
        }
        run(0.5f);
        EXPECT_TRUE(playerIsFree()) << "guide " << guide().getGuidelevel() << " at step " << guide().getStep();
        if (ShengJi* open = panel()) open->removeFromParent();
        // The walkthrough's own tap ran short: its bubble says so, no offer opens over the guide.
        EXPECT_EQ(hub->getChildByName("jinbiLayer"), nullptr);
        EXPECT_EQ(hub->getChildByName("libaoLayer"), nullptr);
        user().setJinBi(100000);
        user().setZuanShi(10000);
    }
}

INSTANTIATE_TEST_SUITE_P(Members, UpgradeWalkthrough,
                         ::testing::Values(Member{3, "Panel_yinliao", 7, true, 6}, Member{4, "Panel_dcl", 0, false, 3},
                                           Member{5, "Panel_yizi05", 0, false, 13}, Member{7, "Panel_csd", 19, false, 2}),
                         [](const ::testing::TestParamInfo<Member>& param) {
                             return "Level" + std::to_string(param.param.level);
                         });

}  // namespace
}  // namespace tutorial::testing
