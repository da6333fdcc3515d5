/*
 * Drives the game frame by frame and maps points between frame pixels and design units. Scene
 * changes and reset both go through dropScene, which ends the old scene before anything takes its
 * place. The coordinate functions derive their results from the current sizes and policy on each
 * call, so nothing cached has to be refreshed after a setter. The job queue is the one piece of
 * state behind a mutex, which lets other threads hand work to the stepping thread through post.
 */
#include "engine/core/Director.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/core/InputDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace engine {
namespace {

constexpr Size kDefaultDesignSize{850, 510};
constexpr Size kDefaultFrameSize{905, 510};
constexpr double kDefaultInterval = 1.0 / 60;

}  // namespace

struct Director::Impl {
    Size designSize = kDefaultDesignSize;
    Size frameSize = kDefaultFrameSize;
    ResolutionPolicy policy = ResolutionPolicy::ExactFit;
    double interval = kDefaultInterval;
    RefPtr<Scene> runningScene;
    bool paused = false;
    bool ended = false;
    double totalTime = 0;
    unsigned long totalFrames = 0;
    std::mutex jobsMutex;
    std::vector<std::function<void()>> jobs;
    Scheduler scheduler;
    ActionManager actionManager;
    InputDispatcher input;

    // Frame pixels per design unit along each axis.
    Vec2 scale() const {
        // With the default sizes sx is 905 / 850, about 1.065, and sy is 1. ExactFit stretches by
        // both, ShowAll takes 1 and leaves bars at the sides, and NoBorder takes 1.065 and crops
        // top and bottom.
        const float sx = frameSize.width / designSize.width;
        const float sy = frameSize.height / designSize.height;
        switch (policy) {
            case ResolutionPolicy::ExactFit: return {sx, sy};
            case ResolutionPolicy::ShowAll: return {std::min(sx, sy), std::min(sx, sy)};
            case ResolutionPolicy::NoBorder: return {std::max(sx, sy), std::max(sx, sy)};
        }
        return {sx, sy};
    }

    // Where the design origin lies in the frame (the design area is centred).
    Vec2 viewportOrigin() const {
        // Negative when the scaled design is larger than the frame. With the default sizes ShowAll
        // gives (27.5, 0), while NoBorder gives (0, -16.5), because 510 design units become 543
        // pixels.
        const Vec2 s = scale();
        return {(frameSize.width - designSize.width * s.x) / 2,
                (frameSize.height - designSize.height * s.y) / 2};
    }

    // Takes the queue under the lock but runs the jobs outside it, so a job may call post without
    // deadlocking. What it posts waits for the next frame.
    void runJobs() {
        std::vector<std::function<void()>> batch;
        {
            const std::lock_guard lock(jobsMutex);
            batch.swap(jobs);
        }
        for (const auto& job : batch) job();
    }

    void dropScene() {
        input.reset();
        // Moving the pointer out empties runningScene first, so getRunningScene returns null
        // during onExit and cleanup. The local reference keeps the scene alive until both have
        // returned.
        if (const RefPtr<Scene> old = std::move(runningScene)) {
            if (old->isRunning()) old->onExit();
            old->cleanup();
        }
    }
};

Director* Director::getInstance() {
    // Never destroyed: nodes released during process exit still reach their scheduler.
    static Director* const director = new Director();
    return director;
}

Director::Director() : m_impl(std::make_unique<Impl>()) {}

Director::~Director() = default;

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // scale divides by the design size and frameToDesign divides by the scale, so a zero in either
    // size would break the conversions.
    if (width <= 0 || height <= 0) {
        Log::warn("design resolution ", width, "x", height, " refused");
        return;
    }
    m_impl->designSize = {width, height};
    m_impl->policy = policy;
}

Size Director::getDesignResolutionSize() const { return m_impl->designSize; }

void Director::setFrameSize(float width, float height) {
    if (width <= 0 || height <= 0) {
        Log::warn("frame size ", width, "x", height, " refused");
        return;
    }
    m_impl->frameSize = {width, height};
}

Size Director::getFrameSize() const { return m_impl->frameSize; }

Size Director::getVisibleSize() const {
    // Only NoBorder hides part of the design. With the default sizes it shows 850 by about 479 of
    // the 510 units in height.
    if (m_impl->policy != ResolutionPolicy::NoBorder) return m_impl->designSize;
    const Vec2 s = m_impl->scale();
    return {m_impl->frameSize.width / s.x, m_impl->frameSize.height / s.y};
}

Vec2 Director::getVisibleOrigin() const {
    if (m_impl->policy != ResolutionPolicy::NoBorder) return {};
    const Size visible = getVisibleSize();
    // Half of the hidden part lies on each side: (510 - 479) / 2 puts the lower visible edge at
    // about 15.5.
    return {(m_impl->designSize.width - visible.width) / 2, (m_impl->designSize.height - visible.height) / 2};
}

Vec2 Director::frameToDesign(const Vec2& framePoint) const {
    const Vec2 s = m_impl->scale();
    const Vec2 o = m_impl->viewportOrigin();
    return {(framePoint.x - o.x) / s.x, (framePoint.y - o.y) / s.y};
}

Vec2 Director::designToFrame(const Vec2& designPoint) const {
    const Vec2 s = m_impl->scale();
    const Vec2 o = m_impl->viewportOrigin();
    return {designPoint.x * s.x + o.x, designPoint.y * s.y + o.y};
}

void Director::setAnimationInterval(double seconds) {
    // Zero and negative values are ignored without a warning, and the previous interval stays.
    if (seconds > 0) m_impl->interval = seconds;
}

double Director::getAnimationInterval() const { return m_impl->interval; }

void Director::runWithScene(Scene* scene) {
    if (m_impl->runningScene) {
        Log::warn("runWithScene: a scene is already running; replacing it");
    }
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        Log::warn("replaceScene: null scene refused");
        return;
    }
    // Restarting the scene that already runs does nothing: it gets neither onExit nor onEnter.
    if (scene == m_impl->runningScene.get()) return;
    // Retained before the old scene goes, since the old one may hold the last other reference to
    // it.
    const RefPtr<Scene> next(scene);
    m_impl->dropScene();
    // Set before onEnter, so code run from there already sees the new scene as the running one.
    m_impl->runningScene = next;
    next->onEnter();
}

Scene* Director::getRunningScene() const { return m_impl->runningScene.get(); }

void Director::pause() { m_impl->paused = true; }

void Director::resume() { m_impl->paused = false; }

bool Director::isPaused() const { return m_impl->paused; }

// Only sets a flag; step does not look at it, so the caller's loop has to test hasEnded.
void Director::end() { m_impl->ended = true; }

bool Director::hasEnded() const { return m_impl->ended; }

void Director::step(float dt) {
    // The scene stays alive for the whole frame even if a handler replaces it.
    const RefPtr<Scene> scene = m_impl->runningScene;
    m_impl->runJobs();
    if (!m_impl->paused) {
        m_impl->scheduler.update(dt);
        m_impl->actionManager.update(dt);
    }
    // Comes after all the stages that may create objects, so an autoreleased object stays valid
    // for the rest of its frame. It also runs while paused, since jobs may have queued releases.
    AutoreleasePool::drain();
    // Time and frame count advance while paused too.
    m_impl->totalTime += dt;
    ++m_impl->totalFrames;
}

void Director::post(std::function<void()> job) {
    // Calling an empty function in runJobs would throw, so it is never queued.
    if (!job) return;
    const std::lock_guard lock(m_impl->jobsMutex);
    m_impl->jobs.push_back(std::move(job));
}

double Director::getTotalTime() const { return m_impl->totalTime; }

unsigned long Director::getTotalFrames() const { return m_impl->totalFrames; }

Scheduler* Director::getScheduler() const { return &m_impl->scheduler; }

ActionManager* Director::getActionManager() const { return &m_impl->actionManager; }

void Director::touch(TouchPhase phase, const Vec2& point) {
    // Holds the scene through the dispatch, because a handler may replace it.
    const RefPtr<Scene> scene = m_impl->runningScene;
    m_impl->input.touch(scene.get(), phase, point);
}

void Director::key(KeyCode code) {
    const RefPtr<Scene> scene = m_impl->runningScene;
    m_impl->input.key(scene.get(), code);
}

void Director::reset() {
    // The scene goes first, so jobs, timers or actions its exit handlers add are cleared by the
    // steps below.
    m_impl->dropScene();
    {
        const std::lock_guard lock(m_impl->jobsMutex);
        m_impl->jobs.clear();
    }
    m_impl->scheduler.unscheduleAll();
    m_impl->actionManager.removeAllActions();
    // Follows the removals, so objects autoreleased during the teardown are let go as well.
    AutoreleasePool::drain();
    m_impl->designSize = kDefaultDesignSize;
    m_impl->frameSize = kDefaultFrameSize;
    m_impl->policy = ResolutionPolicy::ExactFit;
    m_impl->interval = kDefaultInterval;
    m_impl->paused = false;
    m_impl->ended = false;
    m_impl->totalTime = 0;
    m_impl->totalFrames = 0;
}

}  // namespace engine
