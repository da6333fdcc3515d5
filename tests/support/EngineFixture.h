// A test fixture that gives every test a fresh director (no scene, timers, actions, jobs or
// pending releases) and steps simulated time in fixed frames. It runs the user interface
// strict: a widget name missing from its layout, or a missing or malformed layout file, fails
// the test.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/StrictMode.h"

namespace engine::testing {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        director()->reset();
        ui::setStrictHandler([](const std::string& report) { ADD_FAILURE() << "strict: " << report; });
    }
    void TearDown() override {
        director()->reset();
        ui::setStrictHandler({});
    }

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
