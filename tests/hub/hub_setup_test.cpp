// The hub's set-up: the splash picture's timing and the first title screen after it.
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/nodes/Sprite.h"
#include "tests/hub/HubFixture.h"

namespace {

class HubSetupTest : public HubFixture {
protected:
    // The splash is recognised by its type, as the first Sprite among the hub's direct children.
    // Null means that it has gone.
    static const engine::Sprite* splash(const GameScene* hub) {
        for (const engine::Node* child : hub->getChildren()) {
            if (const auto* s = dynamic_cast<const engine::Sprite*>(child)) return s;
        }
        return nullptr;
    }
};

TEST_F(HubSetupTest, SplashWaitsShowsFadesAndGivesWayToTheTitleScreen) {
    standInTitleScreen();
    GameScene* hub = runHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(GameScene::getGameScene(), hub);
    const engine::Sprite* picture = splash(hub);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getImageName(), "banhao.png");
    EXPECT_EQ(picture->getPosition(), engine::Vec2(425, 255));

    // The frame counts add up at 60 a second: 29 frames are 0.48 s, 31 are 0.52 s, 166 are 2.77 s
    // and 186 are 3.1 s. The checks thus sit just around the appearance at 0.5 s and the end at 3
    // s.
    stepFrames(29);  // 0.48 s
    EXPECT_FALSE(picture->isVisible());
    stepFrames(2);
    EXPECT_TRUE(picture->isVisible());
    stepFrames(135);  // 2.77 s: fading
    // An opacity strictly between 0 and 255 shows a fade in progress, not a sudden cut.
    EXPECT_LT(picture->getOpacity(), 255);
    EXPECT_GT(picture->getOpacity(), 0);
    EXPECT_EQ(countChildren(hub, "title"), 0);

    stepFrames(20);  // 3.1 s
    EXPECT_EQ(splash(hub), nullptr);
    ASSERT_EQ(countChildren(hub, "title"), 1);
    EXPECT_EQ(hub->getChildByName("title")->getLocalZOrder(), GameScene::kZTitle);
}

TEST_F(HubSetupTest, EachScreenShownOrRemovedIsLoggedOnce) {
    std::vector<std::string> lines;
    engine::Log::setSink([&lines](engine::LogLevel, std::string_view line) {
        // Other log lines are dropped, so the exact comparison below depends on screen lines
        // alone.
        if (line.starts_with("screen ")) lines.emplace_back(line);
    });
    standInWaitingOverlay();
    GameScene* hub = runHub();
    NoticeHub* notices = hub;
    notices->toDengDai();
    notices->toDengDai();
    notices->remove_dengdai();
    // The sink refers to the local vector, so it is taken out before that vector goes. The second
    // toDengDai call showed nothing and must have logged nothing.
    engine::Log::setSink({});
    const std::vector<std::string> expected = {"screen shown: MenuLayer 'dengdai' z 100",
                                               "screen removed: MenuLayer 'dengdai'"};
    EXPECT_EQ(lines, expected);
}

TEST_F(HubSetupTest, TheHubIsForgottenWhenItGoes) {
    runHub();
    ASSERT_NE(GameScene::getGameScene(), nullptr);
    // The reset destroys the running scene and the hub with it; the static accessor must then give
    // null and not a stale pointer.
    director()->reset();
    EXPECT_EQ(GameScene::getGameScene(), nullptr);
}

}  // namespace
