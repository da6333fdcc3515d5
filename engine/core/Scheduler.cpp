#include "engine/core/Scheduler.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {
namespace {

// Timers fire when their time is due within this margin, so float frame times that add up to
// an interval a hair short of it do not push a tick into the next frame.
constexpr double kDueMargin = 1e-6;

struct UpdateEntry {
    const void* target;
    int priority;
    std::function<void(float)> fn;
    Ref* owner;
    bool removed = false;
};

struct TimerEntry {
    const void* target;
    std::string key;
    std::function<void(float)> fn;
    double interval;
    double delay;
    unsigned repeat;
    Ref* owner;
    double elapsed = 0;
    unsigned calls = 0;
    bool removed = false;

    // Time that must pass before the next call.
    double due() const { return calls == 0 && delay > 0 ? delay : interval; }
    bool finished() const { return repeat != REPEAT_FOREVER && calls > repeat; }
};

// Calls fn with the owner (when there is one) kept alive for the length of the call.
void callKeepingOwner(const std::function<void(float)>& fn, Ref* owner, float value) {
    const RefPtr<Ref> keep(owner);
    fn(value);
}

}  // namespace

struct Scheduler::Impl {
    // Updates are kept in priority order, then order of scheduling.
    std::vector<std::unique_ptr<UpdateEntry>> updates;
    std::vector<std::unique_ptr<TimerEntry>> timers;
    std::unordered_set<const void*> paused;
    // Entries are only marked removed while update() runs, and erased once it is done.
    bool updating = false;
    bool hasRemoved = false;

    void setPaused(const void* target, bool on) {
        if (on) {
            paused.insert(target);
        } else {
            paused.erase(target);
        }
    }

    void markRemoved(bool& flag) {
        flag = true;
        hasRemoved = true;
    }

    void compact() {
        if (updating || !hasRemoved) return;
        std::erase_if(updates, [](const auto& e) { return e->removed; });
        std::erase_if(timers, [](const auto& e) { return e->removed; });
        hasRemoved = false;
    }

    TimerEntry* findTimer(const std::string& key, const void* target) const {
        for (const auto& t : timers) {
            if (!t->removed && t->target == target && t->key == key) return t.get();
        }
        return nullptr;
    }

    void runUpdates(float dt) {
        std::vector<UpdateEntry*> snapshot;
        snapshot.reserve(updates.size());
        for (const auto& u : updates) snapshot.push_back(u.get());
        for (UpdateEntry* u : snapshot) {
            if (u->removed || paused.contains(u->target)) continue;
            callKeepingOwner(u->fn, u->owner, dt);
        }
    }

    void runTimers(float dt) {
        // Timers added by a callback start with the next frame; entries keep their address.
        const std::size_t count = timers.size();
        for (std::size_t i = 0; i < count; ++i) {
            TimerEntry* t = timers[i].get();
            if (t->removed || paused.contains(t->target)) continue;
            advance(*t, dt);
        }
    }

    void advance(TimerEntry& t, float dt) {
        t.elapsed += dt;
        if (t.calls > 0 && t.interval <= 0) {
            fire(t, dt);
            return;
        }
        // Keep the remainder after each call so intervals never drift; catch up when dt is long.
        while (!t.removed && t.elapsed + kDueMargin >= t.due()) {
            const double due = t.due();
            t.elapsed -= due;
            fire(t, static_cast<float>(due > 0 ? due : dt));
            if (t.interval <= 0) break;
        }
    }

    void fire(TimerEntry& t, float value) {
        ++t.calls;
        if (t.finished()) markRemoved(t.removed);
        callKeepingOwner(t.fn, t.owner, value);
    }
};

Scheduler::Scheduler() : m_impl(new Impl) {}

Scheduler::~Scheduler() { delete m_impl; }

void Scheduler::scheduleUpdate(const void* target, int priority, std::function<void(float)> fn,
                               bool paused, Ref* owner) {
    unscheduleUpdate(target);
    m_impl->setPaused(target, paused);
    auto& updates = m_impl->updates;
    const auto pos = std::upper_bound(updates.begin(), updates.end(), priority,
                                      [](int p, const auto& e) { return p < e->priority; });
    updates.insert(pos, std::make_unique<UpdateEntry>(UpdateEntry{target, priority, std::move(fn), owner}));
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (const auto& u : m_impl->updates) {
        if (!u->removed && u->target == target) m_impl->markRemoved(u->removed);
    }
    m_impl->compact();
}

void Scheduler::schedule(std::function<void(float)> fn, const void* target, float interval,
                         unsigned repeat, float delay, bool paused, const std::string& key,
                         Ref* owner) {
    if (TimerEntry* old = m_impl->findTimer(key, target)) m_impl->markRemoved(old->removed);
    m_impl->setPaused(target, paused);
    m_impl->timers.push_back(std::make_unique<TimerEntry>(TimerEntry{
        target, key, std::move(fn), std::max(0.0f, interval), std::max(0.0f, delay), repeat, owner}));
    m_impl->compact();
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (TimerEntry* t = m_impl->findTimer(key, target)) m_impl->markRemoved(t->removed);
    m_impl->compact();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (const auto& u : m_impl->updates) {
        if (u->target == target) m_impl->markRemoved(u->removed);
    }
    for (const auto& t : m_impl->timers) {
        if (t->target == target) m_impl->markRemoved(t->removed);
    }
    m_impl->paused.erase(target);
    m_impl->compact();
}

void Scheduler::unscheduleAll() {
    for (const auto& u : m_impl->updates) m_impl->markRemoved(u->removed);
    for (const auto& t : m_impl->timers) m_impl->markRemoved(t->removed);
    m_impl->paused.clear();
    m_impl->compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return m_impl->findTimer(key, target) != nullptr;
}

void Scheduler::pauseTarget(const void* target) { m_impl->setPaused(target, true); }

void Scheduler::resumeTarget(const void* target) { m_impl->setPaused(target, false); }

bool Scheduler::isTargetPaused(const void* target) const { return m_impl->paused.contains(target); }

void Scheduler::update(float dt) {
    m_impl->updating = true;
    m_impl->runUpdates(dt);
    m_impl->runTimers(dt);
    m_impl->updating = false;
    m_impl->compact();
}

}  // namespace engine
