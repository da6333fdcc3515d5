// The director: owns the running scene, the scheduler and the action manager, and advances the
// game one frame at a time with simulated time.
#pragma once

#include <functional>
#include <memory>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/core/Node.h"

namespace engine {

class ActionManager;
class Scene;
class Scheduler;

enum class ResolutionPolicy { ExactFit, ShowAll, NoBorder };

class Director {
public:
    // The one director of the process.
    static Director* getInstance();

    // Design resolution (the game's coordinate space) over the frame (the window).
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const;
    void setFrameSize(float width, float height);
    Size getFrameSize() const;
    // Visible part of the design space and its origin (exact fit: the whole design).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const { return getDesignResolutionSize(); }
    // Converts a point in frame pixels (origin bottom-left) to design space, and back.
    Vec2 frameToDesign(const Vec2& framePoint) const;
    Vec2 designToFrame(const Vec2& designPoint) const;

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const;

    // Starts the first scene / replaces the running one (the old one exits and is released).
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const;

    // Pausing holds timers and actions; posted jobs still run.
    void pause();
    void resume();
    bool isPaused() const;
    // Asks the frame loop to end; the runner stops after the current frame.
    void end();
    bool hasEnded() const;

    // One frame: posted jobs, scheduler, actions and armatures, autorelease pool.
    void step(float dt);
    // Queues job for the next frame's first stage; callable from any thread.
    void post(std::function<void()> job);
    // Simulated seconds and frames since start (or the last reset).
    double getTotalTime() const;
    unsigned long getTotalFrames() const;

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;

    // Input in design space: hit-tests the running scene, topmost first.
    void touch(TouchPhase phase, const Vec2& point);
    // A key released (the Back key) to every listening node, topmost first.
    void key(KeyCode code);

    // Drops the scene, timers, actions, jobs and pending releases (between tests).
    void reset();

private:
    Director();
    ~Director();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
