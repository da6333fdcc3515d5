// Plays the movements of one armature. The movement runs as an action on the armature node, so
// it advances in the director's action stage and holds while the armature is off the running
// scene. Its events arrive on that timeline, in frame order: Start on the first frame it is
// stepped (which advances no time), then LoopComplete each time a looping movement wraps, or
// Complete once a one-shot movement has run its duration: a 0.35 s movement started before
// frame 1 completes on frame 22 at 1/60 s.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Armature;

enum class MovementEventType { Start, Complete, LoopComplete };

class ArmatureAnimation {
public:
    using MovementCallback = std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;

    explicit ArmatureAnimation(Armature* armature) : m_armature(armature) {}
    ArmatureAnimation(const ArmatureAnimation&) = delete;
    ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

    // Plays the movement from its beginning, replacing the one playing. loop < 0 takes the
    // movement's own flag, 0 plays it once, > 0 loops it. A movement the armature lacks is logged
    // and reports Complete (without Start) on its first frame.
    void play(const std::string& movement, int loop = -1);
    // Stops the movement without any event.
    void stop();
    // The movement last played ("" before any).
    const std::string& getCurrentMovementID() const { return m_movement; }
    // True while a movement runs (not stopped, not completed).
    bool isPlaying() const;
    // Sets the one event callback; it may replace or clear itself while it runs.
    void setMovementEventCallFunc(MovementCallback callback) { m_callback = std::move(callback); }

    // One frame of the timeline (called by its action); false once the movement is over.
    bool advance(float dt, unsigned generation);

private:
    void emit(MovementEventType type);

    Armature* m_armature;
    MovementCallback m_callback;
    std::string m_movement;
    unsigned m_generation = 0;
    bool m_known = false;
    bool m_started = false;
    bool m_finished = true;
    bool m_loop = false;
    float m_duration = 0;
    double m_elapsed = 0;
};

}  // namespace engine
