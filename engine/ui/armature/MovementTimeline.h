// The action that steps an armature's movement: one per play, stopped by the next play.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ArmatureAnimation;

class MovementTimeline : public Action {
public:
    // The tag that marks the timeline among the armature's actions.
    static constexpr int TAG = 0x41524d54;

    // A timeline of animation's play number generation (autoreleased).
    static MovementTimeline* create(ArmatureAnimation* animation, unsigned generation);
    MovementTimeline* clone() const override;
    void step(float dt) override;
    void update(float) override {}
    bool isDone() const override { return m_done; }

private:
    MovementTimeline(ArmatureAnimation* animation, unsigned generation)
        : m_animation(animation), m_generation(generation) {}

    ArmatureAnimation* m_animation;
    unsigned m_generation;
    bool m_done = false;
};

}  // namespace engine
