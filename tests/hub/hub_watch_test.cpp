// Watching pointers to screens that remove themselves: null once the screen is freed, never
// dangling, and unaffected while something still holds the screen.
#include "engine/base/RefPtr.h"
#include "game/shell/ScreenWatch.h"
#include "tests/hub/HubFixture.h"

namespace {

class HubWatchTest : public HubFixture {};

TEST_F(HubWatchTest, AWatchReadsNullOnceItsScreenIsFreed) {
    engine::Scene* scene = runScene();
    MenuLayer* screen = MenuLayer::create();
    scene->addChild(screen);
    const ScreenWatch<MenuLayer> watch = screen;
    stepFrames(1);  // the creation's autorelease is drained: the scene is the only owner
    ASSERT_EQ(watch.get(), screen);

    screen->removeFromParent();
    EXPECT_EQ(watch.get(), nullptr);
    EXPECT_FALSE(watch);
}

TEST_F(HubWatchTest, AHeldScreenStaysWatchedAfterLeavingItsParent) {
    engine::Scene* scene = runScene();
    const engine::RefPtr<MenuLayer> kept = MenuLayer::create();
    scene->addChild(kept.get());
    ScreenWatch<MenuLayer> watch = kept.get();
    kept->removeFromParent();
    stepFrames(1);
    EXPECT_EQ(watch.get(), kept.get());

    watch = nullptr;
    EXPECT_EQ(watch.get(), nullptr);
}

}  // namespace
