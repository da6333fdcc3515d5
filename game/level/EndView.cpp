/*
 * Shows the end of a level by following the simulation's end phase: mirror() compares it each
 * frame with the last phase shown and passes a change on to enter(), which starts the matching
 * animation or moves the touch shield. The win figure is held in m_win from the win wait until the
 * sign drop or a reset. build() has to run before any reset or drop, since both place the sign by
 * the position it stored. dropClosedSign() uses the same drop outside the phases and leaves
 * m_phase alone.
 */
#include "game/level/EndView.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/ui/armature/ArmatureAnimation.h"
#include "game/shell/ActionManage.h"
#include "game/shell/Singleton.h"

namespace level {
namespace {

constexpr int kBonusCoins = 5;
constexpr float kSignRise = 200.0f;
constexpr float kSignDrop = 0.8f;
constexpr float kCoinStagger = 0.1f;
constexpr float kCoinFlight = 1.0f;
const engine::Vec2 kCounterOffset(-80, 0);

}  // namespace

// Must read the position while the sign still stands where the layout put it; read during a drop,
// it would shift every later landing.
void EndView::build() { m_signHome = m_view.widgets.closingSign->getPosition(); }

void EndView::reset() {
    if (m_win) m_win->removeFromParent();
    m_win = nullptr;
    shield(false);
    engine::ui::ImageView* sign = m_view.widgets.closingSign;
    // The move is stopped before the position is set, otherwise a drop still running would carry
    // the sign off again.
    sign->stopAllActions();
    sign->setPosition(m_signHome);
    m_phase = EndPhase::Running;
}

void EndView::mirror() {
    const EndPhase phase = m_view.st().end;
    if (phase == m_phase) return;
    // Stored before acting, so a phase that lasts many frames starts its animation once.
    m_phase = phase;
    enter(phase);
}

void EndView::enter(EndPhase phase) {
    switch (phase) {
    case EndPhase::WinWait: {
        shield(true);
        m_win = engine::Armature::create("dqita");
        m_win->setName("donghua_guoguan");
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        // The window's centre is a world point, while a child's position is relative to its
        // parent, hence the conversion.
        m_win->setPosition(m_view.screen.convertToNodeSpace(engine::Vec2(window.width / 2, window.height / 2)));
        m_view.screen.addChild(m_win.get());
        m_win->getAnimation()->play("guoguan");
        return;
    }
    case EndPhase::BonusCoins: flyBonusCoins(); return;
    case EndPhase::SignDrop:
        if (m_win) m_win->removeFromParent();
        m_win = nullptr;
        dropSign();
        return;
    case EndPhase::LossSign:
        shield(true);
        dropSign();
        return;
    case EndPhase::Won:
    case EndPhase::Failed: shield(false); return;
    default: return;
    }
}

// Coin k leaves the served counter 0.1 × k s after the bonus starts and lands on the coin
// counter a second later, where it plays its landing and goes.
void EndView::flyBonusCoins() {
    const engine::Vec2 from = worldPosition(m_view.widgets.servedIcon);
    const engine::Vec2 to = worldPosition(m_view.widgets.coinIcon) + kCounterOffset;
    // The curve sags to 60 below the start, halfway across. With the served icon at (100, 500) and
    // the coin icon at x 700, the bend is (400, 440) and the coin lands at x 620, 80 short of the
    // icon.
    const engine::Vec2 bend((from.x + worldPosition(m_view.widgets.coinIcon).x) / 2, from.y - 60);
    engine::Node& screen = m_view.screen;
    ActionManage* pools = Singleton<ActionManage>::getInstance();
    for (int k = 1; k <= kBonusCoins; ++k) {
        engine::Armature* coin = pools->getActionSprite(&screen, screen.convertToNodeSpace(from), k - 1);
        // A coin the pool cannot supply is skipped; the others keep their own delays, which depend
        // on k alone.
        if (!coin) continue;
        // No handler may act during the flight; the one that removes the coin is set only at
        // landing.
        coin->getAnimation()->setMovementEventCallFunc(nullptr);
        coin->getAnimation()->play("djinbi_fei");
        coin->setVisible(true);
        coin->setTag(k);
        engine::BezierConfig curve;
        curve.controlPoint1 = curve.controlPoint2 = screen.convertToNodeSpace(bend);
        curve.endPosition = screen.convertToNodeSpace(to);
        coin->runAction(engine::Sequence::create(
            engine::DelayTime::create(kCoinStagger * float(k)), engine::BezierTo::create(kCoinFlight, curve),
            engine::CallFunc::create([coin] {
                coin->setScale(1);
                // Set before the landing movement is played, so that its end is caught. The Start
                // event is passed over, or the coin would go before its landing is seen.
                coin->getAnimation()->setMovementEventCallFunc(
                    [](engine::Armature* a, engine::MovementEventType type, const std::string&) {
                        if (type == engine::MovementEventType::Start) return;
                        a->getAnimation()->setMovementEventCallFunc(nullptr);
                        a->removeFromParent();
                    });
                coin->getAnimation()->play("dxiushoujinbi");
            })));
    }
}

void EndView::dropClosedSign(std::function<void()> done) {
    shield(true);
    dropSign([this, done = std::move(done)] {
        // The shield is lifted before done runs, so done may raise it again without having it
        // undone here.
        shield(false);
        if (done) done();
    });
}

// The closing sign drops in from 200 points above its place.
void EndView::dropSign(std::function<void()> landed) {
    engine::ui::ImageView* sign = m_view.widgets.closingSign;
    // Ends an earlier drop, so that two moves do not pull at the sign together.
    sign->stopAllActions();
    sign->setPosition(m_signHome + engine::Vec2(0, kSignRise));
    sign->setVisible(true);
    sign->runAction(engine::Sequence::create(engine::MoveTo::create(kSignDrop, m_signHome),
                                             engine::CallFunc::create([landed = std::move(landed)] {
                                                 // The drops started by a phase pass no callback, and
                                                 // calling an empty std::function would throw.
                                                 if (landed) landed();
                                             })));
}

// While the end runs, the restaurant takes every touch.
void EndView::shield(bool on) { m_view.widgets.pots->setTouchEnabled(on); }

}  // namespace level
