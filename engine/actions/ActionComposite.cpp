/*
 * Builds actions out of others by driving the parts' start, update and stop itself. Sequence,
 * Spawn and Repeat take their timing from ActionInterval and turn their one progress value back
 * into seconds or runs to find where each part stands. RepeatForever has no duration and steps its
 * inner action instead. A part's update may stop the composite around it, so m_target is tested
 * again before the next part is touched. Clones copy the parts too, because a part holds the state
 * of its own run.
 */
#include "engine/actions/ActionComposite.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::vector<RefPtr<FiniteTimeAction>> keepNonNull(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* action : actions) {
        if (action) kept.emplace_back(action);
    }
    return kept;
}

// The copies are autoreleased; the create functions wrap them in RefPtr straight away.
std::vector<FiniteTimeAction*> cloneAll(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions) copies.push_back(action->clone());
    return copies;
}

float totalDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    double total = 0;
    for (const auto& action : actions) total += action->getDuration();
    return static_cast<float>(total);
}

float longestDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    // Starting at 0 gives an empty list a zero duration.
    float longest = 0;
    for (const auto& action : actions) longest = std::max(longest, action->getDuration());
    return longest;
}

// The progress of a part lasting `duration` seconds, `now` seconds after it began.
float partProgress(double now, float duration) {
    // A part of zero duration is complete as soon as it is reached; dividing would give 0 / 0.
    if (duration <= 0) return 1;
    return static_cast<float>(std::clamp(now / duration, 0.0, 1.0));
}

}  // namespace

// --- Sequence ---

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(totalDuration(actions)), m_actions(std::move(actions)) {
    // Parts of 1, 0 and 2 seconds end at 1, 1 and 3, which keeps the zero-length one in its place.
    double end = 0;
    for (const auto& action : m_actions) {
        end += action->getDuration();
        m_ends.push_back(end);
    }
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(keepNonNull(actions)));
}

Sequence* Sequence::clone() const { return create(cloneAll(m_actions)); }

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    // Parts before the current one were stopped by update, and later ones have not started.
    if (m_currentStarted && m_current < m_actions.size()) m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

// With parts of 1 and 2 seconds, t = 0.5 is second 1.5: the first part gets its final update and
// is stopped, then the second starts and gets 0.5 / 2 = 0.25. A part that a long frame jumps over
// still gets its start, its update to 1 and its stop.
void Sequence::update(float t) {
    const double now = t * static_cast<double>(getDuration());
    while (m_target && m_current < m_actions.size()) {
        FiniteTimeAction& action = *m_actions[m_current];
        if (!m_currentStarted) {
            action.startWithTarget(m_target);
            m_currentStarted = true;
        }
        const double start = m_ends[m_current] - action.getDuration();
        // At t = 1 the remaining parts all run out, even if rounding puts now just short of an
        // end.
        if (t < 1 && now < m_ends[m_current]) {
            action.update(partProgress(now - start, action.getDuration()));
            return;
        }
        action.update(1);
        // The action may have stopped this sequence (and, through it, itself).
        if (!m_target) return;
        action.stop();
        m_currentStarted = false;
        ++m_current;
    }
}

// --- Spawn ---

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(longestDuration(actions)), m_actions(std::move(actions)),
      m_finished(m_actions.size(), false) {}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Spawn(keepNonNull(actions)));
}

Spawn* Spawn::clone() const { return create(cloneAll(m_actions)); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(m_finished.begin(), m_finished.end(), false);
    for (const auto& action : m_actions) action->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        // The flag keeps a part that has already ended, or a second call, from being stopped
        // twice.
        if (!m_finished[i]) m_actions[i]->stop();
        m_finished[i] = true;
    }
    ActionInterval::stop();
}

// With parts of 1 and 4 seconds, t = 0.5 is second 2: the short part gets 1 and is stopped, the
// long one gets 0.5.
void Spawn::update(float t) {
    const double now = t * static_cast<double>(getDuration());
    for (std::size_t i = 0; i < m_actions.size() && m_target; ++i) {
        if (m_finished[i]) continue;
        FiniteTimeAction& action = *m_actions[i];
        const float progress = t >= 1 ? 1 : partProgress(now, action.getDuration());
        action.update(progress);
        // If the update stopped this spawn, stop has already dealt with this part.
        if (progress >= 1 && m_target) {
            action.stop();
            m_finished[i] = true;
        }
    }
}

// --- Repeat ---

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(static_cast<float>(action->getDuration() * static_cast<double>(times))),
      m_inner(action), m_times(times) {}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    // The constructor reads the action's duration, so null has to be turned away first.
    if (!action) {
        Log::warn("Repeat: no action to repeat");
        return nullptr;
    }
    return autoreleased(new Repeat(action, times));
}

Repeat* Repeat::clone() const { return create(m_inner->clone(), m_times); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    if (m_times > 0) m_inner->startWithTarget(target);
}

void Repeat::stop() {
    if (m_completed < m_times) m_inner->stop();
    // Counting every run as completed keeps a second stop away from the inner action.
    m_completed = m_times;
    ActionInterval::stop();
}

// With 3 times and t = 0.5, runs is 1.5: the first run is finished, the second started and updated
// to 0.5. An inner action of zero duration gets t = 1 on the first step, so all its runs happen in
// that one update.
void Repeat::update(float t) {
    const double runs = t >= 1 ? m_times : t * static_cast<double>(m_times);
    while (m_target && m_completed < m_times && m_completed + 1 <= runs) {
        m_inner->update(1);
        if (!m_target) return;
        m_inner->stop();
        ++m_completed;
        if (m_completed < m_times) m_inner->startWithTarget(m_target);
    }
    if (m_target && m_completed < m_times) m_inner->update(static_cast<float>(runs - m_completed));
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        Log::warn("RepeatForever: no action to repeat");
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

RepeatForever* RepeatForever::clone() const { return create(m_inner->clone()); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (m_target) m_inner->stop();
    Action::stop();
}

// With an inner action of 1 second that has reached 1.25, the restarted run begins with a step of
// 0.25. At 2.5 the carried 1.5 finishes one more run, and the 0.5 beyond it is carried over in the
// next frame.
void RepeatForever::step(float dt) {
    m_inner->step(dt);
    if (!m_target || !m_inner->isDone()) return;
    // One restart per frame at most, and an inner action of zero duration gets no carried time,
    // so it runs once per frame instead of spinning.
    const double carry = m_inner->getElapsed() - m_inner->getDuration();
    // The carry had to be read before this restart, which sets the elapsed time back to 0.
    m_inner->stop();
    m_inner->startWithTarget(m_target);
    if (carry > 0 && m_inner->getDuration() > 0) m_inner->step(static_cast<float>(carry));
}

void RepeatForever::update(float t) { m_inner->update(t); }

}  // namespace engine
