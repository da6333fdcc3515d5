/*
 * Reshapes time for another action. ActionEase keeps the clock through ActionInterval and sends
 * each progress value through easeProgress into the inner action's update; it does not call the
 * inner action's step. Start and stop are passed on so that the inner action takes and drops the
 * target too.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// How far the back eases overshoot (about 10 %).
constexpr float kBackOvershoot = 1.70158f;

}  // namespace

float easeProgress(EaseCurve curve, float t, float parameter) {
    switch (curve) {
        case EaseCurve::SineIn:
            return 1 - std::cos(t * kPi / 2);
        case EaseCurve::SineOut:
            return std::sin(t * kPi / 2);
        case EaseCurve::SineInOut:
            return -0.5f * (std::cos(kPi * t) - 1);
        case EaseCurve::BackIn:
            // Dips below 0 before rising: t = 0.5 gives about -0.088.
            return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
        case EaseCurve::BackOut: {
            const float u = t - 1;
            // BackIn turned round: t = 0.5 gives about 1.088, past the end, before settling on 1.
            return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
        }
        case EaseCurve::ElasticOut: {
            // The formula leaves a small remainder at 1, so the ends are returned as they are.
            if (t <= 0 || t >= 1) return t;
            const float period = parameter > 0 ? parameter : 0.3f;
            return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * 2 * kPi / period) + 1;
        }
        case EaseCurve::ExponentialOut:
            // Without the test the curve would stop at 1 - 1/1024.
            return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case EaseCurve::RateIn:
            return std::pow(t, parameter);
        case EaseCurve::RateOut:
            return std::pow(t, 1 / parameter);
        case EaseCurve::RateInOut: {
            const float u = t * 2;
            // With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            if (u < 1) return 0.5f * std::pow(u, parameter);
            return 1 - 0.5f * std::pow(2 - u, parameter);
        }
    }
    return t;
}

ActionEase::ActionEase(ActionInterval* action, EaseCurve curve, float parameter)
    : ActionInterval(action->getDuration()), m_inner(action), m_curve(curve), m_parameter(parameter) {}

ActionEase* ActionEase::create(ActionInterval* action, EaseCurve curve, float parameter) {
    // Checked before the constructor, which reads the action's duration.
    if (!action) {
        Log::warn("ActionEase: no action to ease");
        return nullptr;
    }
    return autoreleased(new ActionEase(action, curve, parameter));
}

ActionEase* ActionEase::clone() const { return create(m_inner->clone(), m_curve, m_parameter); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { m_inner->update(easeProgress(m_curve, t, m_parameter)); }

}  // namespace engine
