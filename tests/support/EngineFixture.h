// A test fixture that gives every test a fresh director (no scene, timers, actions, jobs or
// pending releases) and steps simulated time in fixed frames, for a count, until a condition
// holds within simulated seconds, or until it holds within real seconds (for answers that come
// from another thread). It runs the user interface
// strict: a widget name missing from its layout, or a missing or malformed layout file, fails
// the test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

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

    // Steps frames until done() holds or seconds of simulated time have passed; whether it held.
    static bool runUntil(const std::function<bool()>& done, float seconds) {
        for (int i = int(seconds * 60.0f); i > 0 && !done(); --i) stepFrames(1);
        return done();
    }

    // Steps frames, 2 ms of real time apart, until done() holds or seconds of real time passed.
    static bool stepUntil(const std::function<bool()>& done, double seconds = 5) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            stepFrames(1);
        }
        return true;
    }
};

}  // namespace engine::testing
