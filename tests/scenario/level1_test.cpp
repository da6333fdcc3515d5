// Level 1 played to a win through the level screen, as a player would: watch the order bubbles,
// tap the ordered recipe's broth base and side ingredients and the make button while the stove
// is free, and tap the coins the customers leave on the tables.
#include <string>

#include "tests/level/screen_fixture.h"

namespace level::testing {
namespace {

class LevelOne : public ScreenFixture {};

TEST_F(LevelOne, PlayedThroughTheScreenItIsWon) {
    startLevel(1);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(widget("Label_guankashu"))->getString(), "关卡1");
    support::LevelPlayer player(*screen);
    player.playToEnd(200);
    ASSERT_EQ(st().end, EndPhase::Won) << "coins " << st().coins << ", served " << st().served << ", made "
                                       << player.made << ", resumed " << player.resumed;
    EXPECT_GE(st().served, 4);
    EXPECT_EQ(st().badPotsL1, 0) << "every pot was the ordered recipe";
    const int coins = std::stoi(dynamic_cast<engine::ui::TextAtlas*>(widget("AtlasLabel_jinbi_"))->getString());
    EXPECT_GE(coins, 120) << "the counter shows the coins earned, bonus included";
    EXPECT_EQ(coins, st().coins);
    EXPECT_GE(user().getGuanKa(1), 1);
    EXPECT_EQ(user().getGuanKaTh(), 2);
    EXPECT_TRUE(widget("Image_dayang")->isVisible());
    for (int k = 1; k <= 3; ++k) {
        const auto* mark = dynamic_cast<engine::ui::ImageView*>(widget("Image_gkx_0" + std::to_string(k)));
        EXPECT_EQ(mark->getTexture().getName(), "guanka/gk027.png") << "star " << k << " lit";
    }
    EXPECT_TRUE(screen->getIsPause());
    EXPECT_EQ(widget("Panel_9")->getChildrenCount(), 0u) << "every coin landed";
}

}  // namespace
}  // namespace level::testing
