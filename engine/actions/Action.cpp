/*
 * Turns simulated time into progress: step adds up the seconds, divides by the duration and hands
 * update a value that ends on exactly 1. Each start resets that progress, so one action object can
 * run again.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {
namespace {

// Float steps of 1/60 do not add up to whole seconds exactly; this much short still counts.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_originalTarget = target;
}

void Action::stop() { m_target = nullptr; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
}

void ActionInterval::step(float dt) {
    // With 0 as the first argument, std::max also drops a not-a-number dt.
    m_elapsed += std::max(0.0f, dt);
    const double duration = getDuration();
    // A zero duration passes this test at once, so nothing is divided by zero.
    const double t = m_elapsed + kTimeTolerance >= duration ? 1.0 : m_elapsed / duration;
    update(static_cast<float>(t));
}

bool ActionInterval::isDone() const { return m_elapsed + kTimeTolerance >= getDuration(); }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) { update(1); }

void ActionInstant::update(float) {
    if (m_done) return;
    m_done = true;
    apply();
}

}  // namespace engine
