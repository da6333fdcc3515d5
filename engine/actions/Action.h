// The base of every action: something that changes a node over time (or at once) while the
// director's action manager steps it with simulated time.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Hands a newly made action to the autorelease pool and returns it typed (for create functions).
template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh copy of this action (autoreleased): same settings, not started, no tag.
    virtual Action* clone() const = 0;

    // Binds the action to target and resets its progress; called by the action manager.
    virtual void startWithTarget(Node* target);
    // Detaches the action from its target; called when it finishes or is removed.
    virtual void stop();
    // Advances by dt seconds of simulated time.
    virtual void step(float dt) = 0;
    // Applies the state at progress t (0 = start, 1 = end).
    virtual void update(float t) = 0;
    // True when the action has nothing left to do.
    virtual bool isDone() const = 0;

    // The node the action changes while it runs (null when stopped).
    Node* getTarget() const { return m_target; }
    // The node it was started on (kept after stop, so the manager can find it).
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;

private:
    int m_tag = INVALID_TAG;
};

// An action with a known duration in seconds (zero for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    FiniteTimeAction* clone() const override = 0;

protected:
    // A negative (or not-a-number) duration counts as zero.
    explicit FiniteTimeAction(float seconds) : m_duration(seconds > 0 ? seconds : 0) {}

private:
    float m_duration = 0;
};

// An action that runs over its duration; step turns elapsed time into progress for update.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    void startWithTarget(Node* target) override;
    // The first step after start counts its dt in full: a one-second action started before a
    // frame ends after one second of frames.
    void step(float dt) override;
    bool isDone() const override;
    // Seconds run since start.
    double getElapsed() const { return m_elapsed; }

protected:
    explicit ActionInterval(float seconds) : FiniteTimeAction(seconds) {}

private:
    double m_elapsed = 0;
};

// An action that does its work in one step.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }
    // Does the work once (later calls until the next start do nothing).
    void update(float t) override;

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    // The one-time effect on the target.
    virtual void apply() = 0;

private:
    bool m_done = false;
};

}  // namespace engine
