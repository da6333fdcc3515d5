// The armature button: movements per press state, or the pulse without a pressed movement.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/shell/ButtonArmature.h"
#include "tests/shell/media_fixture.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

// Puts one button in a running scene and drives it with touches sent through the director, so hit
// testing and state changes take the same path as in play.
class ButtonTest : public MediaFixture {
protected:
    void SetUp() override {
        MediaFixture::SetUp();
        scene = runScene();
    }
    // The position matters: the tests touch (400, 300), which must fall on the button. The
    // listener counts a tap on release only, and the same pointer is returned so that creation and
    // placing fit in one line.
    ButtonArmature* add(ButtonArmature* button) {
        button->setPosition(400, 300);
        button->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
            if (type == engine::ui::TouchEventType::Ended) ++taps;
        });
        scene->addChild(button);
        return button;
    }
    // Reads the movement from the armature inside the button, since that is where a state change
    // shows.
    static std::string movement(const ButtonArmature* button) {
        return button->getArmature()->getAnimation()->getCurrentMovementID();
    }

    engine::Scene* scene = nullptr;
    int taps = 0;
};

TEST_F(ButtonTest, TakesTheSizeOfItsArmatureWithTheArmatureCentred) {
    const ButtonArmature* button = add(ButtonArmature::create("dbaoxiang", "aqg01", "", ""));
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_EQ(button->getContentSize(), engine::Size(120, 110));
    EXPECT_EQ(button->rect(), engine::Rect(0, 0, 120, 110));
    EXPECT_EQ(button->getArmature()->getParent(), button);
    EXPECT_EQ(movement(button), "aqg01");
}

// Growing takes six frames: after three the scale lies between 1 and 1.1, after six it is 1.1.
// Release brings it back to 1 within three frames.
TEST_F(ButtonTest, WithoutAPressedMovementItPulses) {
    ButtonArmature* button = add(ButtonArmature::create("dbaoxiang", "aqg01", "", ""));
    const engine::Armature* armature = button->getArmature();
    director()->touch(TouchPhase::Began, Vec2(400, 300));
    stepFrames(3);
    EXPECT_GT(armature->getScale(), 1.0f);
    EXPECT_LT(armature->getScale(), 1.1f);
    stepFrames(3);
    EXPECT_FLOAT_EQ(armature->getScale(), 1.1f);

    director()->touch(TouchPhase::Ended, Vec2(400, 300));
    EXPECT_EQ(taps, 1);
    stepFrames(3);
    EXPECT_FLOAT_EQ(armature->getScale(), 1.0f);
    // The idle movement goes on through the pulse.
    EXPECT_EQ(movement(button), "aqg01");
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
}

// The names after the armature are the normal, pressed and disabled movements. With a pressed
// movement given, the scale must stay at 1 however long the touch is held.
TEST_F(ButtonTest, WithMovementsEachStatePlaysItsOwn) {
    ButtonArmature* button = add(ButtonArmature::create("dqita", "dzhishi", "shengji01", "huankaiqi"));
    director()->touch(TouchPhase::Began, Vec2(400, 300));
    EXPECT_EQ(movement(button), "shengji01");
    stepFrames(10);
    EXPECT_FLOAT_EQ(button->getArmature()->getScale(), 1.0f);
    director()->touch(TouchPhase::Ended, Vec2(400, 300));
    EXPECT_EQ(movement(button), "dzhishi");
    button->setBright(false);
    EXPECT_EQ(movement(button), "huankaiqi");

    // New names are set while the button is disabled. Turning it bright and then highlighting it
    // must pick the new pressed movement, not the one given at creation.
    button->setArmatureFrame("dzhishi", "jiazai01", "vip2");
    button->setBright(true);
    button->setHighlighted(true);
    EXPECT_EQ(movement(button), "jiazai01");
}

TEST_F(ButtonTest, ItsListenerGoesOnceAMovementCompletes) {
    ButtonArmature* button = add(ButtonArmature::create("dqita", "dzhishi", "", ""));
    int events = 0;
    // The listener hands each event on to the button's own movementEvent. Once the complete event
    // has gone through, a second play must no longer reach the listener, so the count stays at 2.
    button->setMovementEventCallFunc(
        [&](engine::Armature* armature, engine::MovementEventType type, const std::string& id) {
            ++events;
            button->movementEvent(armature, type, id);
        });
    button->play("shicaibm");
    stepFrames(60);
    EXPECT_EQ(events, 2);  // start, complete
    button->play("shicaibm");
    stepFrames(60);
    EXPECT_EQ(events, 2);
}

}  // namespace
