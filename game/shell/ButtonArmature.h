// A button drawn by an armature: it plays a movement for each press state (normal, pressed,
// disabled), or pulses (grows a little while pressed) when it has no pressed movement.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/widgets/Widget.h"

class ButtonArmature : public engine::ui::Widget {
public:
    // A button over a new armature of the registered data called name.
    static ButtonArmature* create(const std::string& name, const std::string& normal, const std::string& pressed,
                                  const std::string& disabled);
    // A button over armature.
    static ButtonArmature* create(engine::Armature* armature, const std::string& normal, const std::string& pressed,
                                  const std::string& disabled);
    std::string getDescription() const override { return "ButtonArmature"; }
    using engine::ui::Widget::init;

    // Sets the widget up, then loads the button.
    virtual bool init(engine::Armature* armature, const std::string& normal, const std::string& pressed,
                      const std::string& disabled);
    // Holds the armature, plays the normal movement and sizes the button around the armature.
    virtual void loadButton(engine::Armature* armature, const std::string& normal, const std::string& pressed,
                            const std::string& disabled);
    // Replaces the three movement names.
    virtual void setArmatureFrame(const std::string& normal, const std::string& pressed, const std::string& disabled);
    // A movement event listener that takes itself away once a movement completes.
    virtual void movementEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movementID);
    // The armature's bounding box in the button's space (empty without one).
    virtual engine::Rect rect() const;
    virtual engine::Armature* getArmature() const;
    // Holds armature in place of the one held.
    virtual void setArmature(engine::Armature* armature);

    // Plays a movement of the armature with its own duration and loop setting.
    void play(const std::string& movement);
    // Sets the movement-event listener of the armature's animation.
    void setMovementEventCallFunc(engine::ArmatureAnimation::MovementCallback callback);

    const std::string& getNormalMovement() const { return m_normal; }
    const std::string& getPressedMovement() const { return m_pressed; }
    const std::string& getDisabledMovement() const { return m_disabled; }

protected:
    ButtonArmature();
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    // Runs the pulse's scale on the armature in place of a pulse still running.
    void pulse(float seconds, float scale);

    engine::RefPtr<engine::Armature> m_armature;
    std::string m_normal;
    std::string m_pressed;
    std::string m_disabled;
};
