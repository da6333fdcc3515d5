// Where the map scrolls to: the frontier's level button in the middle of the window, level 650
// when the frontier lies beyond it, and the left edge when the map is not wider than the view.
// Level buttons sit 60 points apart from x = 30, 51 to a page of 3060 points; the map ends
// 450 points after the last button; the view and the window are 850 points wide.
#include <cmath>

#include "engine/ui/widgets/ScrollView.h"
#include "game/map/MapRules.h"
#include "tests/map/MapFixture.h"

namespace {

class MapScroll : public MapFixture {
protected:
    // The horizontal scroll of the map in per cent, from its inner container.
    float scrolledPercent() const {
        auto* scroll = dynamic_cast<engine::ui::ScrollView*>(widget("ScrollView_dud01"));
        const float range = scroll->getInnerContainerSize().width - scroll->getContentSize().width;
        const float x = scroll->getInnerContainer()->getPositionX();
        return range > 0 ? -x / range * 100 : x;
    }
    float innerWidth() const {
        return dynamic_cast<engine::ui::ScrollView*>(widget("ScrollView_dud01"))->getInnerContainerSize().width;
    }
};

struct ScrollCase {
    const char* name;
    int levels;  // 0: the shipped table of 70 levels
    int frontier;
    float innerWidth;
    float percent;
};

class MapScrollTable : public MapScroll, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(MapScrollTable, ScrollsTheFrontierToTheMiddle) {
    const ScrollCase& c = GetParam();
    if (c.levels > 0) useLevelCount(c.levels);
    runHub();
    user().setGuanKaTh(c.frontier);
    showMap();
    EXPECT_FLOAT_EQ(innerWidth(), c.innerWidth);
    const float percent = scrolledPercent();
    EXPECT_FALSE(std::isnan(percent));
    EXPECT_NEAR(percent, c.percent, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapScrollTable,
    ::testing::Values(ScrollCase{"FrontierOne", 0, 1, 4620, 0},
                      ScrollCase{"Middle", 0, 35, 4620, (2070.0f - 425) / (4620 - 850) * 100},
                      ScrollCase{"LastOfTheTable", 0, 70, 4620, (4170.0f - 425) / (4620 - 850) * 100},
                      // Level 650 is on page 13 at the place of template 38: 30 + 60 × 37 + 12 × 3060.
                      ScrollCase{"Beyond650", 700, 700, 39420, (38970.0f - 425) / (39420 - 850) * 100},
                      ScrollCase{"TinyMap", 5, 3, 850, 0}),
    [](const ::testing::TestParamInfo<ScrollCase>& tested) { return std::string(tested.param.name); });

TEST(MapScrollRules, ThePercentFormulaGuardsItsRange) {
    struct Case {
        float target, window, inner, view, percent;
    };
    const Case cases[] = {
        {425, 850, 4620, 850, 0},    {2320, 850, 4620, 850, 50.265f}, {9000, 850, 4620, 850, 100},
        {0, 850, 4620, 850, 0},      {270, 850, 720, 850, 0},         {270, 850, 850, 850, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(maprules::scrollPercent(c.target, c.window, c.inner, c.view), c.percent, 0.01)
            << c.target << " in " << c.inner;
    }
    EXPECT_TRUE(maprules::isScrollTarget(7, 7));
    EXPECT_TRUE(maprules::isScrollTarget(650, 651));
    EXPECT_FALSE(maprules::isScrollTarget(650, 649));
    EXPECT_TRUE(maprules::isScrollTarget(650, 650));
    EXPECT_FALSE(maprules::isScrollTarget(649, 700));
}

TEST_F(MapScroll, TheMapEndsAfterTheLastButtonAndShowsAtMost650Levels) {
    useLevelCount(700);
    runHub();
    user().setGuanKaTh(3);
    showMap();
    EXPECT_NE(widget("gk_650"), nullptr);
    EXPECT_EQ(widget("gk_651"), nullptr);
    EXPECT_FLOAT_EQ(widget("Image_dty")->getPositionX(), 39420);
    EXPECT_FLOAT_EQ(widget("Image_dty")->getPositionY(), 255);
    EXPECT_FLOAT_EQ(widget("gk_52")->getPositionX(), 30 + 3060);
}

}  // namespace
