// One frame of a busy scene: 2,000 nodes, 500 running actions and 200 timers.
#include <benchmark/benchmark.h>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace {

using namespace engine;

constexpr int kNodes = 2000;
// Must divide kNodes exactly and not exceed it: the scene loop uses kNodes / kActions as a stride,
// here 2000 / 500 = 4, and a stride of 0 would divide by zero.
constexpr int kActions = 500;
constexpr int kTimers = 200;
constexpr int kNodesPerPanel = 50;

// A looping action of a different kind for each i, so every action type gets its share.
Action* loopingAction(int i) {
    ActionInterval* there = nullptr;
    ActionInterval* back = nullptr;
    // The caller passes 0 to 499, so each of the five kinds is made 100 times.
    switch (i % 5) {
        case 0:
            // The two moves cancel out, so the node doesn't drift however long the loop runs.
            there = MoveBy::create(1.0f, {20, 0});
            back = MoveBy::create(1.0f, {-20, 0});
            break;
        case 1:
            there = EaseSineInOut::create(ScaleTo::create(0.5f, 1.2f));
            back = ScaleTo::create(0.5f, 1.0f);
            break;
        case 2:
            there = RotateBy::create(2.0f, 360);
            back = RotateBy::create(0.5f, 180, RotationAxis::Vertical);
            break;
        case 3:
            there = FadeTo::create(0.75f, 64);
            back = EaseBackOut::create(FadeTo::create(0.75f, 255));
            break;
        default:
            there = EaseElasticOut::create(MoveBy::create(0.8f, {0, 10}));
            back = TintTo::create(0.4f, {255, 128, 0});
            break;
    }
    // Endless repetition keeps the load steady for whatever number of iterations the library
    // picks.
    return RepeatForever::create(Sequence::create(there, back));
}

void BM_EngineFrame(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    int ticks = 0;
    Node* panel = nullptr;
    for (int i = 0; i < kNodes; ++i) {
        // True at i = 0, so panel is set before its first use; 2000 / 50 gives 40 panels.
        if (i % kNodesPerPanel == 0) {
            panel = Node::create();
            scene->addChild(panel, i % 3);
        }
        Node* node = Node::create();
        node->setContentSize({40, 40});
        node->setPosition(static_cast<float>(i % 850), static_cast<float>(i % 510));
        panel->addChild(node, i % 4);
        if (i % (kNodes / kActions) == 0) node->runAction(loopingAction(i / (kNodes / kActions)));
        // Remainder 1 of a stride of 10 picks odd i, while actions go to multiples of 4, so no
        // node has both. The intervals cycle through 0, 0.25, 0.5 and 0.75 s.
        if (i % (kNodes / kTimers) == 1) {
            node->schedule([&ticks](float) { ++ticks; }, 0.25f * static_cast<float>(i / 10 % 4), "tick");
        }
    }
    // The first step stays outside the timed loop, though its ticks still count.
    director->step(1.0f / 60);
    for (auto _ : state) director->step(1.0f / 60);
    state.counters["ticks"] = ticks;
    // The timer callbacks hold a reference to the local ticks, so none may run after this function
    // returns.
    director->reset();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
