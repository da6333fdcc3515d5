/*
 * Passes each frame's time and this play's number to the animation, and counts as done once
 * advance returns false.
 */
#include "engine/ui/armature/MovementTimeline.h"

#include "engine/ui/armature/ArmatureAnimation.h"

namespace engine {

MovementTimeline* MovementTimeline::create(ArmatureAnimation* animation, unsigned generation) {
    auto* t = new MovementTimeline(animation, generation);
    t->setTag(TAG);
    return autoreleased(t);
}

MovementTimeline* MovementTimeline::clone() const { return create(m_animation, m_generation); }

void MovementTimeline::step(float dt) {
    // After that the animation is not called again.
    if (!m_done) m_done = !m_animation->advance(dt, m_generation);
}

}  // namespace engine
