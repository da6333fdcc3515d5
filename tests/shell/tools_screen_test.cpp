// The screen helpers: the touch block, the speech bubble and the popup animation.
#include <gtest/gtest.h>

#include "engine/actions/ActionInstant.h"
#include "engine/core/Scene.h"
#include "engine/services/Audio.h"
#include "engine/ui/nodes/Label.h"
#include "engine/ui/nodes/Sprite.h"
#include "engine/ui/widgets/Panel.h"
#include "game/shell/GameTools.h"
#include "game/shell/MusicManage.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vec2;

// Each test starts with a running scene, sound switched on and the audio object reset. Played
// effects are shared state, so a bubble from an earlier test would otherwise be counted by
// qipaoEffects().
class ToolsScreenTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Audio::setInstance(nullptr);
        MusicManage::s_isMusic = true;
        scene = runScene();
    }

    // A touch-enabled widget at the window's centre that counts the touches it ends.
    engine::ui::Widget* makeTarget() {
        engine::ui::Widget* target = engine::ui::Widget::create();
        target->setContentSize(engine::Size(100, 100));
        target->setPosition(425, 255);
        target->setTouchEnabled(true);
        // Counting just the Ended event makes one tap worth one, although the widget reports other
        // phases too.
        target->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
            if (type == engine::ui::TouchEventType::Ended) ++taps;
        });
        scene->addChild(target);
        return target;
    }
    void tapCentre() {
        director()->touch(engine::TouchPhase::Began, Vec2(425, 255));
        director()->touch(engine::TouchPhase::Ended, Vec2(425, 255));
    }
    static int qipaoEffects() {
        int n = 0;
        for (const auto& e : engine::Audio::getInstance()->getPlayedEffects()) n += e.file == "sounds2/qipao.ogg";
        return n;
    }

    engine::Scene* scene = nullptr;
    int taps = 0;
};

TEST_F(ToolsScreenTest, TouchBlockSwallowsEveryTouchUntilRemoved) {
    makeTarget();
    GameTools::nodeTouchAll(scene, false);
    // The second call must not stack another block: the two children are the target and a single
    // block. One call with true is then enough to free the screen.
    GameTools::nodeTouchAll(scene, false);
    ASSERT_EQ(scene->getChildrenCount(), 2u);
    const engine::Node* block = scene->getChildByTag(GameTools::kTagTouchAll);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getLocalZOrder(), 2111);
    // The block has to span the whole window, or touches outside it would still reach widgets
    // below.
    EXPECT_EQ(block->getContentSize(), director()->getWinSize());
    tapCentre();
    EXPECT_EQ(taps, 0);

    GameTools::nodeTouchAll(scene, true);
    EXPECT_EQ(scene->getChildByTag(GameTools::kTagTouchAll), nullptr);
    tapCentre();
    EXPECT_EQ(taps, 1);
}

TEST_F(ToolsScreenTest, BubbleShowsThePieceAndLeavesAfterItsTime) {
    // The text is a comma-separated list and the last argument picks a piece counted from 0, so 1
    // gives "second".
    GameTools::prompt(scene, Vec2(200, 300), 1.0f, "first,second", 1);
    auto* bubble = dynamic_cast<engine::Sprite*>(scene->getChildByTag(GameTools::kTagPrompt));
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getImageName(), "shishen/shishen010.png");
    EXPECT_EQ(bubble->getLocalZOrder(), 110);
    EXPECT_EQ(bubble->getPosition(), Vec2(200, 300));
    // The bubble starts at a tenth of its size and has grown to full size by the seventh frame.
    EXPECT_FLOAT_EQ(bubble->getScale(), 0.1f);
    EXPECT_EQ(qipaoEffects(), 1);
    ASSERT_EQ(bubble->getChildrenCount(), 1u);
    auto* label = dynamic_cast<engine::Label*>(bubble->getChildren()[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "second");
    EXPECT_EQ(label->getFontName(), "fonts/Marker Felt.ttf");
    EXPECT_FLOAT_EQ(label->getFontSize(), 25);
    EXPECT_EQ(label->getDimensions(), engine::Size(150, 90));
    EXPECT_EQ(label->getTextColor(), (engine::Color4B{127, 42, 0, 255}));

    stepFrames(7);
    EXPECT_FLOAT_EQ(bubble->getScale(), 1.0f);
    // At 60 frames a second the bubble is still there after 67 frames, about 1.12 seconds, and
    // gone after 77, about 1.28. The given 1.0 second therefore does not include the growing and
    // leaving.
    stepFrames(60);
    EXPECT_NE(scene->getChildByTag(GameTools::kTagPrompt), nullptr);
    stepFrames(10);
    // Looked up by tag again, because the bubble pointer must not be used once the node has been
    // removed.
    EXPECT_EQ(scene->getChildByTag(GameTools::kTagPrompt), nullptr);
}

TEST_F(ToolsScreenTest, BubbleWithoutTimeStays) {
    GameTools::prompt(scene, Vec2(), 0, "stay", 0);
    // Ten seconds at 60 frames a second: a time of 0 means that the bubble never leaves by itself,
    // not that it leaves at once.
    stepFrames(600);
    const engine::Node* bubble = scene->getChildByTag(GameTools::kTagPrompt);
    ASSERT_NE(bubble, nullptr);
    EXPECT_FLOAT_EQ(bubble->getScale(), 1.0f);
}

TEST_F(ToolsScreenTest, BubbleForAMissingPieceShowsNothing) {
    // Each index misses: no pieces at all, one past the end, a list of nothing but empty pieces,
    // or a negative index. Neither a node nor the sound may result.
    const struct {
        const char* text;
        int index;
    } cases[] = {{"", 0}, {"one", 1}, {"a,b", 2}, {",,", 0}, {"a", -1}};
    for (const auto& c : cases) GameTools::prompt(scene, Vec2(), 1.0f, c.text, c.index);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(qipaoEffects(), 0);
}

TEST_F(ToolsScreenTest, OriginIsTheWorldPositionOfTheTappedWidget) {
    engine::Node* holder = engine::Node::create();
    holder->setPosition(100, 40);
    scene->addChild(holder);
    engine::Node* button = engine::Node::create();
    button->setPosition(30, 20);
    holder->addChild(button);
    // The result goes into the static GameTools::pos, which box_scale reads later. Parent and
    // child offsets add up: 100 + 30 and 40 + 20. Without a widget the window's centre is used.
    GameTools::coordinates(button);
    EXPECT_EQ(GameTools::pos, Vec2(130, 60));
    GameTools::coordinates(nullptr);
    EXPECT_EQ(GameTools::pos, Vec2(425, 255));
}

TEST_F(ToolsScreenTest, PopupGrowsFromTheOriginAndShrinksBackToIt) {
    engine::Node* layer = engine::Node::create();
    layer->setPosition(50, 0);
    scene->addChild(layer);
    engine::Node* panel = engine::Node::create();
    panel->setPosition(300, 200);
    layer->addChild(panel);
    // The origin is a world position and has to be set before box_scale. The panel's parent stands
    // at (50, 0), so in its coordinates the origin is (150 - 50, 60 - 0) = (100, 60).
    GameTools::pos = Vec2(150, 60);
    int opened = 0;
    GameTools::box_scale(engine::CallFunc::create([&] { ++opened; }), panel, true);
    EXPECT_FLOAT_EQ(panel->getScale(), 0.1f);
    EXPECT_EQ(panel->getPosition(), Vec2(100, 60));
    // The callback belongs at the end of the animation: not yet run after 11 frames, run once
    // after 13. By then the panel is back at the place and scale it had before the call.
    stepFrames(11);
    EXPECT_EQ(opened, 0);
    stepFrames(2);
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    EXPECT_EQ(panel->getPosition(), Vec2(300, 200));

    // RemoveSelf as the closing action removes the panel when the shrinking ends, so it is still a
    // child halfway through. After that the test asks the layer and no longer touches the panel
    // pointer.
    GameTools::box_scale(engine::RemoveSelf::create(), panel, false);
    stepFrames(6);
    EXPECT_LT(panel->getScale(), 1.0f);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    stepFrames(7);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

}  // namespace
