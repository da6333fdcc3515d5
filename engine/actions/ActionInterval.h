// Actions that change one property of a node over their duration: position (straight or along a
// cubic Bézier curve), scale, rotation, opacity, colour, and the plain wait.
#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

// Moves the node by an offset.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), m_delta(delta) {}

    Vec2 m_delta;
    Vec2 m_start;
};

// Moves the node to a position.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;

private:
    MoveTo(float duration, const Vec2& position) : MoveBy(duration, Vec2()), m_end(position) {}

    Vec2 m_end;
};

// Scales the node to a scale (uniform or per axis).
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), m_endX(sx), m_endY(sy) {}

    float m_endX;
    float m_endY;
    float m_startX = 1;
    float m_startY = 1;
};

// Multiplies the node's scale by a factor (uniform or per axis).
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float fx, float fy) : ScaleTo(duration, 1, 1), m_factorX(fx), m_factorY(fy) {}

    float m_factorX;
    float m_factorY;
};

// Which rotation an action turns: in the plane, or about the vertical axis (a card flip).
enum class RotationAxis { Plane, Vertical };

// Turns the node by an angle in degrees (clockwise in the plane).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees, RotationAxis axis = RotationAxis::Plane);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy(float duration, float degrees, RotationAxis axis)
        : ActionInterval(duration), m_delta(degrees), m_axis(axis) {}
    // The node's current angle about this action's axis.
    float currentAngle() const;
    void setAngle(float degrees) const;

    float m_delta;
    RotationAxis m_axis;
    float m_start = 0;
};

// Turns the node to an angle in degrees, the short way round; it ends on the angle exactly.
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees, RotationAxis axis = RotationAxis::Plane);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees, RotationAxis axis)
        : RotateBy(duration, 0, axis), m_end(degrees) {}

    float m_end;
};

// Changes the node's opacity to a value (0 transparent .. 255 opaque).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), m_end(opacity) {}

    std::uint8_t m_end;
    std::uint8_t m_start = 255;
};

// Fades the node to fully opaque.
struct FadeIn {
    static FadeTo* create(float duration) { return FadeTo::create(duration, 255); }
};

// Fades the node to fully transparent.
struct FadeOut {
    static FadeTo* create(float duration) { return FadeTo::create(duration, 0); }
};

// Changes the node's colour to a colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, const Color3B& color) : ActionInterval(duration), m_end(color) {}

    Color3B m_end;
    Color3B m_start;
};

// Waits; used inside sequences.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    void update(float) override {}

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// A cubic Bézier curve from the node's position: two control points and the end point.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Moves the node along a cubic Bézier curve whose points are offsets from its start.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& curve);
    BezierBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierBy(float duration, const BezierConfig& curve) : ActionInterval(duration), m_curve(curve) {}

    // The curve as offsets from m_start.
    BezierConfig m_curve;
    Vec2 m_start;
};

// Moves the node along a cubic Bézier curve given in the parent's coordinates.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& curve);
    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;

private:
    BezierTo(float duration, const BezierConfig& curve) : BezierBy(duration, curve), m_absolute(curve) {}

    BezierConfig m_absolute;
};

}  // namespace engine
