/*
 * Shades the hub, around a hole if one is given, and turns a tap into the guide's next step. A tap
 * counts only if, when it ends, the gate is open, the advance is armed and the point lies in the
 * target. A step therefore needs both setTouchRect and setTouchNext, in either order.
 */
#include "game/tutorial/GuideLayer.h"

#include <array>

#include "engine/core/Director.h"
#include "engine/ui/nodes/ClippingNode.h"
#include "engine/ui/nodes/DrawNode.h"
#include "engine/ui/nodes/LayerColor.h"
#include "game/shell/Guide.h"
#include "game/shell/ScreenKit.h"

namespace {

constexpr std::uint8_t kShadeAlpha = 120;
constexpr engine::Color4F kStencilRed{1, 0, 0, 1};

}  // namespace

GuideLayer* GuideLayer::create() { return screenkit::make<GuideLayer>(); }

bool GuideLayer::init() {
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    setSwallowsTouches(true);
    return true;
}

void GuideLayer::setGuide(const engine::Rect& hole) {
    removeChildByTag(kTagShade);
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B{0, 0, 0, kShadeAlpha}, window.width,
                                                           window.height);
    const engine::Rect whole(0, 0, window.width, window.height);
    if (hole == engine::Rect() || hole == whole) {
        addChild(shade, 0, kTagShade);
        return;
    }
    engine::DrawNode* stencil = engine::DrawNode::create();
    const float w = hole.size.width;
    const float h = hole.size.height;
    // The corners are relative to the stencil, which is then moved to the hole's origin: an 80 by
    // 40 hole at (100, 50) ends at (180, 90).
    const std::array<engine::Vec2, 4> corners{engine::Vec2(0, 0), engine::Vec2(0, h), engine::Vec2(w, h),
                                              engine::Vec2(w, 0)};
    stencil->drawPolygon(corners, kStencilRed, 1, kStencilRed);
    stencil->setPosition(hole.origin);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->addChild(shade);
    addChild(clip, 0, kTagShade);
}

void GuideLayer::setTouchRect(const engine::Rect& rect) {
    m_touchRect = rect;
    m_touchOpen = false;
    scheduleOnce([this](float) { m_touchOpen = true; }, kGateSeconds, "updatetouch");
}

void GuideLayer::setTouchNext() { m_touchNext = true; }

bool GuideLayer::onTouchBegan(const engine::Touch&) { return true; }

void GuideLayer::onTouchEnded(const engine::Touch& touch) {
    if (!m_touchOpen) return;
    if (!m_touchNext || !m_touchRect.containsPoint(touch.location)) return;
    // Disarmed before the call, since nextGuide may arm the overlay for the following step and a
    // later reset would undo that.
    m_touchNext = false;
    Guide::current().nextGuide();
}
