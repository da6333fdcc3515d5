// Test base for the tutorials: the hub with the level screen and the dialog host (the screen
// fixture of the level tests), but with no guide marked done, the player on level 1's frontier.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/WidgetFinder.h"
#include "game/tutorial/GuideLayer.h"
#include "game/tutorial/GuideManage.h"
#include "game/tutorial/YinDaoLayer.h"
#include "tests/level/screen_fixture.h"

namespace tutorial::testing {

class TutorialFixture : public level::testing::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        for (const int guide : {1, 2, 3, 5, 7}) plantInt("normalGuide_" + std::to_string(guide), 0);
        for (int level = 1; level <= 30; ++level) plantInt("mapGuide_" + std::to_string(level), 0);
        hub->init_ziyuan(3);
        ASSERT_NE(hub->getPauseLayer(), nullptr);
    }

    static GuideManage& guide() { return *Singleton<GuideManage>::getInstance(); }
    static GuideLayer* overlay() { return guide().getGuideLayer(); }
    YinDaoLayer* dialog() const { return hub->getYinDaoLayer(); }
    // Whether the story dialog shows on the hub with panel n.
    bool dialogShows(int n) const {
        return dialog() && dialog()->getParent() == hub && dialog()->isVisible() && dialog()->getIndex() == n;
    }
    // A touch at a point of the window, through the director.
    static void touchAt(const engine::Vec2& at) {
        engine::Director::getInstance()->touch(engine::TouchPhase::Began, at);
        engine::Director::getInstance()->touch(engine::TouchPhase::Ended, at);
    }
    // Waits out the overlay's touch gate, then taps the middle of its target.
    static void tapTarget() {
        run(0.6f);
        ASSERT_NE(overlay(), nullptr);
        ASSERT_TRUE(overlay()->isTouchNext());
        const engine::Rect& r = overlay()->getTouchRect();
        touchAt(engine::Vec2(r.getMidX(), r.getMidY()));
    }
    // Runs level n until its first customer has brought its guide (or seconds have passed).
    bool startUntilGuide(int n, float seconds = 20) {
        user().setGuanKaTh(n);
        startLevel(n);
        return runUntil([n] { return guide().getGuidelevel() == n; }, seconds);
    }
};

}  // namespace tutorial::testing
