/*
 * Wraps an armature as a touch widget and turns the widget's press-state callbacks into movements
 * or scale changes. Creation runs through init() to loadButton(), which stores the movement names,
 * attaches the armature and takes the button's size from it. After that the three state callbacks
 * choose between play() and pulse(), depending on whether a pressed movement was named. With no
 * armature the button is still created, but it stays empty and its state changes do nothing.
 */
#include "game/shell/ButtonArmature.h"

#include "engine/actions/ActionInterval.h"

namespace {

// Tags the pulse's scale action, so that stopping it leaves the armature's movement running.
constexpr int kPulseTag = 0x70756c73;

}  // namespace

ButtonArmature::ButtonArmature() { setTouchEnabled(true); }

ButtonArmature* ButtonArmature::create(const std::string& name, const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
    return create(engine::Armature::create(name), normal, pressed, disabled);
}

ButtonArmature* ButtonArmature::create(engine::Armature* armature, const std::string& normal,
                                       const std::string& pressed, const std::string& disabled) {
    // The button is returned autoreleased: the caller has to add it to a parent or retain it to
    // keep it.
    auto* button = new ButtonArmature();
    button->init(armature, normal, pressed, disabled);
    button->autorelease();
    return button;
}

bool ButtonArmature::init(engine::Armature* armature, const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    if (!Widget::init()) return false;
    loadButton(armature, normal, pressed, disabled);
    return true;
}

void ButtonArmature::loadButton(engine::Armature* armature, const std::string& normal, const std::string& pressed,
                                const std::string& disabled) {
    // Returns before the names are stored, so a button without an armature has no movement names
    // either.
    if (!armature) return;
    m_armature = armature;
    // The names must be in place before the next line plays m_normal.
    setArmatureFrame(normal, pressed, disabled);
    play(m_normal);
    addProtectedChild(armature);
    setContentSize(armature->getBoundingBox().size);
    // With its anchor at its anchor point in points, the armature's box fills the button.
    armature->setPosition(armature->getAnchorPointInPoints());
}

void ButtonArmature::setArmatureFrame(const std::string& normal, const std::string& pressed,
                                      const std::string& disabled) {
    m_normal = normal;
    m_pressed = pressed;
    m_disabled = disabled;
}

// Works on the armature passed in, so it does not depend on the one the button holds.
void ButtonArmature::movementEvent(engine::Armature* armature, engine::MovementEventType type, const std::string&) {
    if (armature && type != engine::MovementEventType::Start) armature->getAnimation()->setMovementEventCallFunc(nullptr);
}

engine::Rect ButtonArmature::rect() const { return m_armature ? m_armature->getBoundingBox() : engine::Rect(); }

engine::Armature* ButtonArmature::getArmature() const { return m_armature.get(); }

// Swaps the held reference and nothing else; attaching, placing and sizing are done in
// loadButton().
void ButtonArmature::setArmature(engine::Armature* armature) { m_armature = armature; }

void ButtonArmature::play(const std::string& movement) {
    // An empty name means the state has no movement, and the armature keeps what it is playing.
    if (m_armature && !movement.empty()) m_armature->getAnimation()->play(movement);
}

void ButtonArmature::setMovementEventCallFunc(engine::ArmatureAnimation::MovementCallback callback) {
    // There is one listener at a time: this replaces the earlier one. Without an armature the
    // callback is dropped.
    if (m_armature) m_armature->getAnimation()->setMovementEventCallFunc(std::move(callback));
}

void ButtonArmature::onPressStateChangedToNormal() {
    if (!m_armature) return;
    if (!m_pressed.empty()) {
        m_armature->setScale(1);
        play(m_normal);
    } else {
        // The scale is not reset first, so the armature shrinks smoothly from whatever size the
        // press had reached.
        pulse(0.05f, 1.0f);
    }
}

void ButtonArmature::onPressStateChangedToPressed() {
    if (!m_armature) return;
    // Each press starts from full size, even if the previous pulse was still shrinking.
    m_armature->setScale(1);
    if (!m_pressed.empty()) {
        play(m_pressed);
    } else {
        pulse(0.1f, 1.1f);
    }
}

void ButtonArmature::onPressStateChangedToDisabled() {
    if (!m_armature) return;
    m_armature->setScale(1);
    play(m_disabled);
}

// Callers check m_armature first; it is used here unchecked.
void ButtonArmature::pulse(float seconds, float scale) {
    // Two scale actions at once would both set the scale every frame. On a release 0.05 s into the
    // 0.1 s growth, the growth stops at about 1.05 and the shrink goes on from there.
    m_armature->stopActionByTag(kPulseTag);
    engine::Action* action = engine::ScaleTo::create(seconds, scale);
    action->setTag(kPulseTag);
    m_armature->runAction(action);
}
