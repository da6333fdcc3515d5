// A test fixture that gives every test a fresh director (no scene, timers, actions, jobs or
// pending releases) and steps simulated time in fixed frames.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace engine::testing {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override { director()->reset(); }
    void TearDown() override { director()->reset(); }

    static Director* director() { return Director::getInstance(); }

    // Starts a new empty scene and returns it.
    Scene* runScene() {
        Scene* scene = Scene::create();
        director()->runWithScene(scene);
        return scene;
    }

    // Steps n frames of dt seconds.
    static void stepFrames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) director()->step(dt);
    }
};

}  // namespace engine::testing
