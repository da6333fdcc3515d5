/*
 * Pins down the director's contract: the order of work within a frame, posting from other threads,
 * pausing, scene replacement, coordinate mapping and reset. Probes write to a shared log or bump
 * counters while the test steps frames by hand, and the result is compared afterwards. A frame
 * runs posted jobs, then timers, then actions, and finally releases autoreleased objects. Several
 * tests rely on that last step to drop the pool's references before they check lifetimes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class DirectorTest : public testing::EngineFixture {
protected:
    // Filled by callbacks that capture the fixture or a reference to this member; its order is the
    // order of events.
    std::vector<std::string> log;
};

// An endless action that reports each step.
struct ProbeAction : Action {
    explicit ProbeAction(std::function<void()> report) : onStep(std::move(report)) {}
    static ProbeAction* make(std::function<void()> onStep) {
        auto* a = new ProbeAction(std::move(onStep));
        a->autorelease();
        return a;
    }
    // The copy gets its own copy of the callback, which still reports to whatever that callback
    // captured.
    Action* clone() const override { return make(onStep); }
    // Overrides the step itself, so each frame reports once, whatever its length, and update has
    // nothing to do.
    void step(float) override { onStep(); }
    void update(float) override {}
    bool isDone() const override { return false; }
    std::function<void()> onStep;
};

// Reports its destruction.
struct Mortal : Ref {
    explicit Mortal(std::function<void()> report) : onDeath(std::move(report)) {}
    // Autoreleased with no other owner, the object dies when the pool is drained, which turns the
    // release phase into a visible event.
    ~Mortal() override { onDeath(); }
    std::function<void()> onDeath;
};

TEST_F(DirectorTest, AFrameRunsJobsThenTimersThenActionsThenReleases) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    // Clears the pool of set-up objects, which their owners now hold, so that the frame's release
    // phase deals with what the test adds.
    AutoreleasePool::drain();
    // The job is registered last below but must run first, so the log can't pass by following the
    // order of registration.
    node->scheduleOnce([&](float) { log.push_back("timer"); }, 0, "t");
    node->runAction(ProbeAction::make([&] {
        if (log.size() < 4) log.push_back("action");
    }));
    (new Mortal([&] { log.push_back("release"); }))->autorelease();
    director()->post([&] { log.push_back("job"); });
    director()->step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"job", "timer", "action", "release"}));
}

// Jobs of different threads may interleave freely; what is promised is that none is lost and each
// thread's own jobs stay in order.
TEST_F(DirectorTest, JobsPostedFromOtherThreadsRunOnTheNextFrameInOrder) {
    std::vector<int> seen;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&seen, t] {
            for (int i = 0; i < 100; ++i) {
                // Encodes thread and index in one number: 2037 is job 37 of thread 2, taken apart
                // again by / 1000 and % 1000. The jobs run inside step, on one thread, so seen
                // needs no lock.
                Director::getInstance()->post([&seen, t, i] { seen.push_back(t * 1000 + i); });
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_TRUE(seen.empty());
    director()->step(kFrame);
    ASSERT_EQ(seen.size(), 400u);
    // Starts at -1 so that job 0 passes the strict comparison.
    std::vector<int> last(4, -1);
    for (int v : seen) {
        EXPECT_GT(v % 1000, last[v / 1000]) << "jobs of one thread keep their order";
        last[v / 1000] = v % 1000;
    }
}

TEST_F(DirectorTest, PauseHoldsTimersAndActionsButNotJobs) {
    Scene* scene = runScene();
    int timer = 0, action = 0, jobs = 0;
    scene->schedule([&](float) { ++timer; }, 0, "t");
    scene->runAction(ProbeAction::make([&] { ++action; }));
    director()->pause();
    director()->post([&] { ++jobs; });
    stepFrames(3);
    EXPECT_EQ(timer + action, 0);
    EXPECT_EQ(jobs, 1);
    director()->resume();
    stepFrames(2);
    EXPECT_EQ(timer, 2);
    EXPECT_EQ(action, 2);
    // The 3 paused frames count along with the 2 running ones, in both the frame total and the
    // elapsed time.
    EXPECT_EQ(director()->getTotalFrames(), 5u);
    EXPECT_NEAR(director()->getTotalTime(), 5.0 / 60, 1e-6);
}

TEST_F(DirectorTest, ReplacingTheSceneExitsCleansUpAndReleasesTheOldOne) {
    struct DyingScene : Scene {
        ~DyingScene() override { *gone = true; }
        bool* gone = nullptr;
    };
    bool oldGone = false;
    auto* old = new DyingScene();
    old->init();
    old->autorelease();
    old->gone = &oldGone;
    director()->runWithScene(old);
    int oldTimer = 0;
    old->schedule([&](float) { ++oldTimer; }, 0, "t");
    Node* child = Node::create();
    old->addChild(child);
    // An extra reference so that the child can still be questioned after its scene is gone; the
    // release below balances it.
    child->retain();
    // Fires the timer once and also drains the pool, leaving the director as the scene's last
    // owner.
    stepFrames(1);
    EXPECT_EQ(oldTimer, 1);
    Scene* next = Scene::create();
    director()->replaceScene(next);
    EXPECT_EQ(director()->getRunningScene(), next);
    // The replacement takes effect inside the call, without waiting for a frame.
    EXPECT_TRUE(oldGone);
    EXPECT_FALSE(child->isRunning());
    child->release();
    stepFrames(2);
    EXPECT_EQ(oldTimer, 1);
    EXPECT_TRUE(next->isRunning());
}

// The scene leaves the stage at once but must outlive the callback that replaced it, since the
// callback goes on to read it.
TEST_F(DirectorTest, SceneMayBeReplacedFromInsideItsOwnTimer) {
    Scene* first = runScene();
    first->addChild(Node::create());
    first->scheduleOnce([&](float) {
        director()->replaceScene(Scene::create());
        // The first scene is still alive while its callback runs.
        log.push_back(first->isRunning() ? "running" : "stopped");
    }, 0, "swap");
    stepFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"stopped"}));
    // Compares addresses without touching the old scene, which may be gone by now.
    EXPECT_NE(director()->getRunningScene(), first);
}

// Each axis scales on its own: x by 850/905, so 452.5 becomes 425 and 181 becomes 170, while y
// stays as it is because both heights are 510.
TEST_F(DirectorTest, ExactFitMapsTheFrameOntoTheDesignArea) {
    EXPECT_EQ(director()->getDesignResolutionSize(), (Size{850, 510}));
    EXPECT_EQ(director()->getFrameSize(), (Size{905, 510}));
    EXPECT_EQ(director()->getVisibleSize(), (Size{850, 510}));
    EXPECT_EQ(director()->getVisibleOrigin(), (Vec2{0, 0}));
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    const struct {
        Vec2 frame, design;
    } cases[] = {
        {{0, 0}, {0, 0}},
        {{905, 510}, {850, 510}},
        {{452.5f, 255}, {425, 255}},
        {{181, 102}, {170, 102}},
    };
    for (const auto& c : cases) {
        const Vec2 d = director()->frameToDesign(c.frame);
        EXPECT_NEAR(d.x, c.design.x, 1e-3);
        EXPECT_NEAR(d.y, c.design.y, 1e-3);
        const Vec2 f = director()->designToFrame(c.design);
        EXPECT_NEAR(f.x, c.frame.x, 1e-3);
        EXPECT_NEAR(f.y, c.frame.y, 1e-3);
    }
    EXPECT_EQ(Scene::create()->getContentSize(), (Size{850, 510}));
    // The mapping must follow a new frame size: 1700 * 850/1700 = 850.
    director()->setFrameSize(1700, 1020);
    EXPECT_NEAR(director()->frameToDesign({1700, 510}).x, 850, 1e-3);
}

TEST_F(DirectorTest, ResetDropsEverything) {
    Scene* scene = runScene();
    int calls = 0;
    scene->schedule([&](float) { ++calls; }, 0, "t");
    director()->post([&] { ++calls; });
    director()->setFrameSize(100, 100);
    director()->pause();
    director()->end();
    // The job still runs in this frame although the director is paused and told to end, while the
    // timer is held. That accounts for the single call.
    stepFrames(1);
    director()->reset();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_FALSE(director()->hasEnded());
    EXPECT_EQ(director()->getFrameSize(), (Size{905, 510}));
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    EXPECT_EQ(AutoreleasePool::size(), 0u);
    // If the reset had left the timer or the job behind, these unpaused frames would raise calls
    // above 1.
    stepFrames(3);
    EXPECT_EQ(calls, 1) << "only the job of the first frame ran";
}

}  // namespace
}  // namespace engine
