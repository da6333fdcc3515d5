/*
 * Checks easing on two levels: the bare function from time to progress against a table of known
 * values, then the ease actions that wrap a timed move. The action test takes its expected
 * positions from easeProgress itself, so it relies on the table tests having pinned that function.
 * The table tests need no engine state, while the action tests step frames in the fixture's
 * running scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "tests/engine/actions_fixture.h"

namespace engine {
namespace {

using testing::ActionsTest;

struct EaseCase {
    std::string name;
    EaseCurve curve;
    // Rate or period, and 0 for curves that take neither. Rate-in is t^rate and rate-out
    // t^(1/rate): in with rate 3 at 0.5 gives 0.125, out with rate 0.5 gives 0.5^2 = 0.25.
    float parameter;
    float t;
    float expected;
};

const EaseCase kEaseCases[] = {
    {"sine in", EaseCurve::SineIn, 0, 0.5f, 0.292893f},
    {"sine out", EaseCurve::SineOut, 0, 0.5f, 0.707107f},
    {"sine in-out at a quarter", EaseCurve::SineInOut, 0, 0.25f, 0.146447f},
    {"sine in-out at half", EaseCurve::SineInOut, 0, 0.5f, 0.5f},
    {"back in dips below zero", EaseCurve::BackIn, 0, 0.5f, -0.0876975f},
    {"back out overshoots", EaseCurve::BackOut, 0, 0.5f, 1.0876975f},
    {"elastic out", EaseCurve::ElasticOut, 0.3f, 0.5f, 1.015625f},
    {"elastic out with a longer period", EaseCurve::ElasticOut, 0.45f, 0.5f, 0.976061f},
    {"exponential out", EaseCurve::ExponentialOut, 0, 0.5f, 0.96875f},
    {"ease in with rate 2", EaseCurve::RateIn, 2, 0.5f, 0.25f},
    {"ease in with rate 3", EaseCurve::RateIn, 3, 0.5f, 0.125f},
    {"ease out with rate 2", EaseCurve::RateOut, 2, 0.5f, 0.707107f},
    {"ease out with a rate below 1 eases in", EaseCurve::RateOut, 0.5f, 0.5f, 0.25f},
    {"ease in-out first half", EaseCurve::RateInOut, 2, 0.25f, 0.125f},
    {"ease in-out at half", EaseCurve::RateInOut, 2, 0.5f, 0.5f},
    {"ease in-out second half", EaseCurve::RateInOut, 2, 0.75f, 0.875f},
};

TEST(EaseProgress, MidpointsOfEveryCurve) {
    for (const EaseCase& c : kEaseCases) {
        EXPECT_NEAR(easeProgress(c.curve, c.t, c.parameter), c.expected, 1e-5) << c.name;
    }
}

// The tolerance is tight enough to catch a raw exponential: 1 - 2^-10 is 0.99902 at t = 1, so that
// curve has to land on 1 exactly or nearly so.
TEST(EaseProgress, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const EaseCase& c : kEaseCases) {
        EXPECT_NEAR(easeProgress(c.curve, 0, c.parameter), 0, 1e-6) << c.name;
        EXPECT_NEAR(easeProgress(c.curve, 1, c.parameter), 1, 1e-6) << c.name;
    }
}

TEST_F(ActionsTest, NamedEasesDriveTheirActionAlongTheirCurve) {
    const struct {
        std::string name;
        // A plain function pointer, so the lambdas below may capture nothing and must return
        // exactly ActionEase*.
        ActionEase* (*make)(ActionInterval*);
        EaseCurve curve;
        float parameter;
    } cases[] = {
        {"sine in", [](ActionInterval* a) { return EaseSineIn::create(a); }, EaseCurve::SineIn, 0},
        {"sine in-out", [](ActionInterval* a) { return EaseSineInOut::create(a); }, EaseCurve::SineInOut, 0},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); }, EaseCurve::BackOut, 0},
        {"elastic out, default period", [](ActionInterval* a) { return EaseElasticOut::create(a); },
         EaseCurve::ElasticOut, 0.3f},
        {"exponential out", [](ActionInterval* a) { return EaseExponentialOut::create(a); },
         EaseCurve::ExponentialOut, 0},
        {"ease in", [](ActionInterval* a) { return EaseIn::create(a, 0.7f); }, EaseCurve::RateIn, 0.7f},
        {"ease out", [](ActionInterval* a) { return EaseOut::create(a, 0.6f); }, EaseCurve::RateOut, 0.6f},
        {"ease in-out", [](ActionInterval* a) { return EaseInOut::create(a, 3); }, EaseCurve::RateInOut, 3},
    };
    for (const auto& c : cases) {
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(c.make(MoveBy::create(1, {100, 0})));
        stepFrames(15);
        // 15 frames of 1/60 s are a quarter of the move. The node starts at x 0, so its x is 100
        // times the progress; the row's parameter must match what its factory passes or defaults
        // to.
        EXPECT_NEAR(n->getPositionX(), 100 * easeProgress(c.curve, 0.25f, c.parameter), 1e-3) << c.name;
        stepFrames(45);
        EXPECT_NEAR(n->getPositionX(), 100, 1e-4) << c.name;
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << c.name;
    }
}

// A null inner action yields a null ease, and running null returns null and adds nothing. The
// frame afterwards shows that no empty entry was left to be stepped.
TEST_F(ActionsTest, EaseOfNothingIsRefused) {
    EXPECT_EQ(EaseSineOut::create(nullptr), nullptr);
    EXPECT_EQ(node->runAction(EaseSineOut::create(nullptr)), nullptr);
    stepFrames(1);
    EXPECT_EQ(running(), 0u);
}

}  // namespace
}  // namespace engine
