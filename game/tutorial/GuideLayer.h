// The tutorial's shade overlay: a dark layer over the whole hub, optionally with a rectangular
// hole, that takes every touch and advances the running guide when a touch ends inside the
// step's target rectangle, no sooner than 0.5 s after the target was set.
#pragma once

#include "engine/base/Types.h"
#include "engine/core/Layer.h"
#include "game/shell/ScreenKit.h"

class GuideLayer : public engine::Layer {
public:
    // Tag of the shade child (the colour layer or the clipping node holding it).
    static constexpr int kTagShade = 10;
    // Seconds after setTouchRect before a touch counts.
    static constexpr float kGateSeconds = 0.5f;

    // A new overlay: single touch, every touch claimed and swallowed.
    static GuideLayer* create();
    bool init() override;
    std::string getDescription() const override { return "GuideLayer"; }

    // Replaces the shade: full for the zero or whole-window hole, else cut at the hole.
    void setGuide(const engine::Rect& hole);
    // Stores the target rectangle (world space) and closes the touch gate for 0.5 s; each call
    // restarts the 0.5 s.
    void setTouchRect(const engine::Rect& rect);
    // Arms the advance on the next touch that ends inside the target.
    void setTouchNext();

    const engine::Rect& getTouchRect() const { return m_touchRect; }
    bool isTouchNext() const { return m_touchNext; }
    bool isTouchOpen() const { return m_touchOpen; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    GuideLayer() = default;
    friend struct screenkit::Maker;

private:
    engine::Rect m_touchRect;
    bool m_touchNext = false;
    bool m_touchOpen = true;
};
