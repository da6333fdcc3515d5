/*
 * Changes node properties from the value found at start towards an end value. Each update works
 * from that stored start and the progress t, not from the previous frame, so rounding does not
 * pile up; it also means that two actions on the same property overwrite each other. Where a class
 * derives from its counterpart, its start override first lets the base store the start, then works
 * out the missing delta, end value or offsets.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {
namespace {

// t is not limited to 0..1: back and elastic eases rely on values beyond the ends.
float lerp(float from, float to, float t) { return from + (to - from) * t; }

// A colour or opacity channel between two values; eases that overshoot are held to 0..255.
std::uint8_t lerpChannel(std::uint8_t from, std::uint8_t to, float t) {
    // From 200 to 255 at t = 1.2 the value is 266 and is held at 255; converting it unclamped to
    // eight bits would be undefined.
    const float value = std::round(lerp(from, to, t));
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

// The point at t of the cubic Bézier curve from the origin through the control points.
float bezier(float p1, float p2, float p3, float t) {
    const float u = 1 - t;
    // The origin's own term is zero and drops out. With points 0, 100 and 100, t = 0.5 gives 37.5
    // + 12.5 = 50.
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

}  // namespace

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return autoreleased(new MoveBy(duration, delta));
}

MoveBy* MoveBy::clone() const { return create(getDuration(), m_delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start, not at creation, so inside a sequence the move begins where the part before
    // it left the node.
    m_start = target->getPosition();
}

void MoveBy::update(float t) {
    if (m_target) m_target->setPosition(m_start + m_delta * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return autoreleased(new MoveTo(duration, position));
}

// Copies the end position, since m_delta belongs to the start of one particular run.
MoveTo* MoveTo::clone() const { return create(getDuration(), m_end); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // From (10, 0) to (30, 0) the delta is (20, 0). A repeated run starts at the end already and
    // gets a delta of zero.
    m_delta = m_end - m_start;
}

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

ScaleTo* ScaleTo::clone() const { return create(getDuration(), m_endX, m_endY); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (m_target) m_target->setScale(lerp(m_startX, m_endX, t), lerp(m_startY, m_endY, t));
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}

ScaleBy* ScaleBy::clone() const { return create(getDuration(), m_factorX, m_factorY); }

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // A scale of 2 with factor 1.5 ends at 3. Each start multiplies the scale found then, so a
    // second run goes on to 4.5.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

RotateBy* RotateBy::create(float duration, float degrees, RotationAxis axis) {
    return autoreleased(new RotateBy(duration, degrees, axis));
}

RotateBy* RotateBy::clone() const { return create(getDuration(), m_delta, m_axis); }

// Reads m_target without a null test; callers must make sure the action has a target.
float RotateBy::currentAngle() const {
    return m_axis == RotationAxis::Plane ? m_target->getRotation() : m_target->getRotationY();
}

void RotateBy::setAngle(float degrees) const {
    if (m_axis == RotationAxis::Plane) {
        m_target->setRotation(degrees);
    } else {
        m_target->setRotationY(degrees);
    }
}

void RotateBy::startWithTarget(Node* target) {
    // The base start has to come first, because currentAngle reads the m_target it sets.
    ActionInterval::startWithTarget(target);
    m_start = currentAngle();
}

void RotateBy::update(float t) {
    if (m_target) setAngle(m_start + m_delta * t);
}

RotateTo* RotateTo::create(float duration, float degrees, RotationAxis axis) {
    return autoreleased(new RotateTo(duration, degrees, axis));
}

RotateTo* RotateTo::clone() const { return create(getDuration(), m_end, m_axis); }

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // The shortest turn: the difference brought into -180..180.
    float diff = std::fmod(m_end - m_start, 360.0f);
    // fmod keeps the sign, so from 350 to 10 the difference is -340 and becomes 20: the node turns
    // from 350 towards 370 and the last step sets 10. A difference of exactly 180 stays as it is.
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    m_delta = diff;
}

void RotateTo::update(float t) {
    if (!m_target) return;
    // The last step lands on the requested angle itself, not on an equivalent one.
    if (t >= 1) {
        setAngle(m_end);
    } else {
        RotateBy::update(t);
    }
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

FadeTo* FadeTo::clone() const { return create(getDuration(), m_end); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t) {
    // Halfway from 255 to 0 is 127.5, which rounds to 128.
    if (m_target) m_target->setOpacity(lerpChannel(m_start, m_end, t));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return autoreleased(new TintTo(duration, color));
}

TintTo* TintTo::clone() const { return create(getDuration(), m_end); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

void TintTo::update(float t) {
    if (!m_target) return;
    m_target->setColor({lerpChannel(m_start.r, m_end.r, t), lerpChannel(m_start.g, m_end.g, t),
                        lerpChannel(m_start.b, m_end.b, t)});
}

// Has no effect on the node; its duration alone holds back the parts that follow in a sequence.
DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }

DelayTime* DelayTime::clone() const { return create(getDuration()); }

BezierBy* BezierBy::create(float duration, const BezierConfig& curve) {
    return autoreleased(new BezierBy(duration, curve));
}

BezierBy* BezierBy::clone() const { return create(getDuration(), m_curve); }

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

// t is the curve's parameter, not the distance covered, so the speed varies with the spacing of
// the points.
void BezierBy::update(float t) {
    if (!m_target) return;
    const BezierConfig& c = m_curve;
    const Vec2 offset(bezier(c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                      bezier(c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t));
    m_target->setPosition(m_start + offset);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& curve) {
    return autoreleased(new BezierTo(duration, curve));
}

// Copies the points as given, because each start rewrites m_curve as offsets from that run's
// position.
BezierTo* BezierTo::clone() const { return create(getDuration(), m_absolute); }

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // Starting at (10, 10), an end point of (50, 10) becomes the offset (40, 0), which
    // BezierBy::update adds back to m_start.
    m_curve = {m_absolute.controlPoint1 - m_start, m_absolute.controlPoint2 - m_start,
               m_absolute.endPosition - m_start};
}

}  // namespace engine
