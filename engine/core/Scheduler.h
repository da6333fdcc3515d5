// Per-frame updates and keyed timers, for nodes or any other object.
#pragma once

#include <climits>
#include <functional>
#include <string>

namespace engine {

class Ref;

inline constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls fn(dt) every frame for target, lower priority first; replaces a previous one.
    // owner, when given, is retained for the length of each call. paused sets the target's
    // paused state (nodes pass "not running").
    void scheduleUpdate(const void* target, int priority, std::function<void(float)> fn,
                        bool paused, Ref* owner = nullptr);
    void unscheduleUpdate(const void* target);
    // Calls fn(elapsed) every interval seconds (0 = every frame) repeat+1 times (REPEAT_FOREVER
    // for ever), the first time after delay. Rescheduling (key, target) replaces the timer.
    void schedule(std::function<void(float)> fn, const void* target, float interval,
                  unsigned repeat, float delay, bool paused, const std::string& key,
                  Ref* owner = nullptr);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;
    // Pausing a target holds its update and timers (their time does not advance).
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;
    // Advances every unpaused update and timer by dt.
    void update(float dt);

private:
    struct Impl;
    Impl* m_impl;
};

}  // namespace engine
