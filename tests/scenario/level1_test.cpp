// Level 1 played to a win through the level screen, as a player would: watch the order bubbles,
// tap the ordered recipe's broth base and side ingredients and the make button while the stove
// is free, and tap the coins the customers leave on the tables.
#include <map>
#include <string>

#include "tests/level/screen_fixture.h"

namespace level::testing {
namespace {

class LevelOne : public ScreenFixture {
protected:
    // Whether the customer at seat s is eating or leaving (the player sees the figure).
    bool busy(int s) const {
        const engine::Armature* figure = figureAt(s);
        if (!figure) return true;
        const std::string& movement = figure->getAnimation()->getCurrentMovementID();
        return movement.ends_with("03") || movement.ends_with("05") || figure->getOpacity() < 255;
    }

    // The dish that the most waiting customers ordered beyond the pots already on their way.
    int neededDish() const {
        std::map<int, int> wanted;
        for (int s = 0; s < kSeats; ++s) {
            if (!widget("Image_23_" + std::to_string(s) + "_2")->isVisible() || busy(s)) continue;
            ++wanted[widget("Image_23_" + std::to_string(s) + "_3")->getTag()];
        }
        for (const engine::Node* pot : widget("Panel_huoguo")->getChildren()) --wanted[pot->getTag() / 1000000];
        int dish = 0;
        int most = 0;
        for (const auto& [d, n] : wanted) {
            if (n <= most) continue;
            most = n;
            dish = d;
        }
        return dish;
    }

    // A player's quarter second: resume from the pause page, collect the coins, and while the
    // stove is free cook the dish most needed, unless one of its ingredients is sold out.
    void play() {
        // 40 s without a tap bring the pause page; its continue button clears the pause through
        // the hub.
        if (screen->getIsPause() && st().end == EndPhase::Running) {
            hub->setGamePause(false);
            ++resumed;
        }
        collectCoins();
        if (!widget("CheckBox_anniu_1")->isTouchEnabled() || widget("ProgressBar_zhizuo")->isVisible()) return;
        const int dish = neededDish();
        if (dish == 0) return;
        for (const int i : recipe(dish))
            if (widget("Image_shicaizd_0" + std::to_string(i))->isVisible()) return;
        cook(dish);
        ++made;
    }

    int made = 0;
    int resumed = 0;
};

TEST_F(LevelOne, PlayedThroughTheScreenItIsWon) {
    startLevel(1);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(widget("Label_guankashu"))->getString(), "关卡1");
    for (int i = 0; i < 4 * 200 && st().end != EndPhase::Won; ++i) {
        play();
        run(0.25f);
    }
    ASSERT_EQ(st().end, EndPhase::Won) << "coins " << st().coins << ", served " << st().served << ", made " << made
                                  << ", resumed " << resumed;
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
