/*
 * Turns the time passed into movement events for the callback. play starts a MovementTimeline
 * action that carries the current generation number, and advance, called with that number, returns
 * false when the run is over. A callback may call play or stop, which change the generation, so
 * advance compares the numbers again before it carries on after an event.
 */
#include "engine/ui/armature/ArmatureAnimation.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Callback.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/armature/MovementTimeline.h"

namespace engine {
namespace {

// A movement shorter than this counts as zero-length: a looping one wraps once per frame.
constexpr float kShortest = 1e-3f;
// Allows for the rounding of summed frame times.
constexpr double kEpsilon = 1e-6;

}  // namespace

void ArmatureAnimation::play(const std::string& movement, int loop) {
    stop();
    const MovementData* data = m_armature->getArmatureData().findMovement(movement);
    if (!data) {
        Log::warn("armature '", m_armature->getArmatureData().name, "' has no movement '", movement, "'");
    }
    m_movement = movement;
    m_known = data != nullptr;
    m_started = false;
    m_finished = false;
    m_loop = data && (loop < 0 ? data->loop : loop > 0);
    m_duration = data ? data->duration : 0;
    m_elapsed = 0;
    m_armature->runAction(MovementTimeline::create(this, m_generation));
}

void ArmatureAnimation::stop() {
    // Outdates the number held by the running action, so an advance already under way for it ends
    // without further events.
    ++m_generation;
    m_finished = true;
    m_armature->stopActionByTag(MovementTimeline::TAG);
}

bool ArmatureAnimation::isPlaying() const {
    return !m_finished && m_armature->getActionByTag(MovementTimeline::TAG) != nullptr;
}

bool ArmatureAnimation::advance(float dt, unsigned generation) {
    if (generation != m_generation || m_finished) return false;
    // The callback may drop the last other reference to the armature, which owns this object; this
    // one keeps both alive until the return.
    const RefPtr<Armature> keep(m_armature);
    if (!m_started) {
        m_started = true;
        if (!m_known) {
            m_finished = true;
            emit(MovementEventType::Complete);
            return false;
        }
        emit(MovementEventType::Start);
        if (generation != m_generation) return false;
    } else {
        m_elapsed += dt;
    }
    // The loop below would never end for a duration of 0, and would run very long for a tiny one.
    if (m_loop && m_duration < kShortest) {
        emit(MovementEventType::LoopComplete);
        return generation == m_generation;
    }
    // One long frame can wrap several times: with a duration of 0.5 and 1.2 elapsed, LoopComplete
    // fires twice and 0.2 carries over.
    while (m_elapsed + kEpsilon >= m_duration) {
        if (!m_loop) {
            // Set before the event, so that a play made by the callback is not marked finished
            // afterwards.
            m_finished = true;
            emit(MovementEventType::Complete);
            return false;
        }
        m_elapsed -= m_duration;
        emit(MovementEventType::LoopComplete);
        if (generation != m_generation) return false;
    }
    return true;
}

void ArmatureAnimation::emit(MovementEventType type) {
    // A copy of the name, as the callback may play another movement.
    const std::string movement = m_movement;
    ui::invokeCallback(m_callback, m_armature, type, movement);
}

}  // namespace engine
