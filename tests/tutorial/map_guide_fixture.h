// Test base for the map guides: the tutorial base with the map shown at a frontier level (which
// starts that level's map guide), the player able to pay for what the guides buy, and helpers
// that follow a guide step by step as a player would.
#pragma once

#include <string>

#include "game/map/GameMenu.h"
#include "tests/tutorial/tutorial_fixture.h"

namespace tutorial::testing {

class MapGuideFixture : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        user().setUserID(42);
        user().setJinBi(100000);
        user().setZuanShi(10000);
    }

    // The map shown with frontier level, the way a player comes back to it; its guide starts.
    void showMap(int level) {
        user().setGuanKaTh(level);
        hub->toGameMenu();
        run(0.1f);
    }
    // The chests as the guided draw finds them: the server's clock at 1,000,000, no free draw
    // open before 2,000,000 and 30 draws left today.
    static void setChestsBeforeTheGuidedDraw() {
        user().setNow(1000000);
        user().setChouJiangState(0, 2000000, 2000000, 0);
        user().setChouJiangCiShu(30);
    }
    // Whether the guide runs at that step.
    static bool at(int id, int step) { return guide().getGuidelevel() == id && guide().getStep() == step; }
    // Taps the step's target and lets the game run a little.
    static void follow(float seconds = 0.1f) {
        tapTarget();
        run(seconds);
    }
    // Nothing of a guide holds the player: no overlay, no dialog, the tutorial flag off.
    bool playerIsFree() const {
        return overlay() == nullptr && guide().getGuidelevel() == -1 && !guide().isActive() &&
               !user().getGameYinDao() && !(dialog() && dialog()->getParent() == hub);
    }
};

}  // namespace tutorial::testing
