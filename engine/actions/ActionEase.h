// Eases: wrap a timed action and reshape its progress (slow start, overshoot, spring, ...).
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// The shape of an ease.
enum class EaseCurve {
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    ElasticOut,       // parameter: period (0 or less: 0.3)
    ExponentialOut,
    RateIn,           // parameter: rate
    RateOut,          // parameter: rate
    RateInOut,        // parameter: rate
};

// The eased progress for t in 0..1 (0 and 1 map to themselves; back and elastic overshoot).
float easeProgress(EaseCurve curve, float t, float parameter);

// Runs an inner action with its progress passed through an ease curve.
class ActionEase : public ActionInterval {
public:
    // Null when action is null (logged).
    static ActionEase* create(ActionInterval* action, EaseCurve curve, float parameter = 0);
    ActionEase* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The wrapped action.
    ActionInterval* getInnerAction() const { return m_inner.get(); }

private:
    ActionEase(ActionInterval* action, EaseCurve curve, float parameter);

    RefPtr<ActionInterval> m_inner;
    EaseCurve m_curve;
    float m_parameter;
};

// The named eases, each a create function over ActionEase.
struct EaseSineIn {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, EaseCurve::SineIn); }
};
struct EaseSineOut {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, EaseCurve::SineOut); }
};
struct EaseSineInOut {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, EaseCurve::SineInOut); }
};
struct EaseBackIn {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, EaseCurve::BackIn); }
};
struct EaseBackOut {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, EaseCurve::BackOut); }
};
// A spring that overshoots and settles; period in seconds of progress (default 0.3).
struct EaseElasticOut {
    static ActionEase* create(ActionInterval* a, float period = 0.3f) {
        return ActionEase::create(a, EaseCurve::ElasticOut, period);
    }
};
struct EaseExponentialOut {
    static ActionEase* create(ActionInterval* a) {
        return ActionEase::create(a, EaseCurve::ExponentialOut);
    }
};
// Progress raised to the power rate.
struct EaseIn {
    static ActionEase* create(ActionInterval* a, float rate) {
        return ActionEase::create(a, EaseCurve::RateIn, rate);
    }
};
// Progress raised to the power 1 / rate.
struct EaseOut {
    static ActionEase* create(ActionInterval* a, float rate) {
        return ActionEase::create(a, EaseCurve::RateOut, rate);
    }
};
// The power curve of EaseIn on the first half, mirrored on the second.
struct EaseInOut {
    static ActionEase* create(ActionInterval* a, float rate) {
        return ActionEase::create(a, EaseCurve::RateInOut, rate);
    }
};

}  // namespace engine
