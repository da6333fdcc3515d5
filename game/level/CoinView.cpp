/*
 * Shows the simulation's coins and turns touches back into coin ids. On each mirror() a new coin
 * gets a node through shownOf() and place(), a changed phase starts its animation through enter(),
 * and a coin gone from the simulation loses its node. The view does not decide when a coin moves
 * on: Coins sets the phases and this code follows them. reset() has to run between levels, and the
 * tap handler has to be set before the first coin is placed.
 */
#include "game/level/CoinView.h"

#include <algorithm>
#include <string>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/ui/armature/ArmatureAnimation.h"
#include "game/shell/ActionManage.h"
#include "game/shell/Singleton.h"

namespace level {
namespace {

const engine::Vec2 kCoinFromFigure(-75, 30);
const engine::Vec2 kInsideCoin(80, 0);
const engine::Vec2 kCounterOffset(-80, 0);
const engine::Size kTouchSize(60, 60);
constexpr int kCoinZ = 1;
constexpr float kFlight = 1.0f;
constexpr float kTapPulse = 0.1f;
constexpr float kCounterPulse = 0.2f;

// A pay coin at seat 2 is named "FeiDaJinBi_2". reset() looks nodes up by these stems, so both
// places have to change together.
std::string coinName(const Coin& coin) {
    return (coin.tip ? "FeiXiaoJinBi_" : "FeiDaJinBi_") + std::to_string(coin.seat);
}

}  // namespace

void CoinView::reset() {
    engine::ui::Widget* panel = m_view.widgets.coins;
    for (int s = 0; s < kSeats; ++s) {
        for (const char* stem : {"FeiXiaoJinBi_", "FeiDaJinBi_"}) {
            const std::string name = stem + std::to_string(s);
            while (engine::Node* node = panel->getChildByName(name)) node->removeFromParent();
        }
    }
    m_coins.clear();
    // Takes over the current count, so pulses counted before the reset do not set off an animation
    // in the next mirror().
    m_pulses = m_view.st().counterPulses;
}

void CoinView::mirror() {
    const LevelState& st = m_view.st();
    ++m_frame;
    for (const Coin& coin : st.coinNodes) {
        Shown& shown = shownOf(coin);
        shown.seen = m_frame;
        if (coin.phase != shown.phase) enter(coin, shown);
    }
    const auto landed = std::remove_if(m_coins.begin(), m_coins.end(), [this](const Shown& c) {
        if (c.seen == m_frame) return false;
        c.node->removeFromParent();
        return true;
    });
    m_coins.erase(landed, m_coins.end());
    // Compares counts rather than adding them up: several coins landing within one frame give a
    // single pulse.
    if (st.counterPulses != m_pulses) {
        m_pulses = st.counterPulses;
        m_view.widgets.coinCounter->runAction(engine::Sequence::create(
            engine::ScaleTo::create(kCounterPulse, 1.2f), engine::ScaleTo::create(kCounterPulse, 1.0f)));
    }
}

// Tip coins have no touch image, so a null sender must not match them; the first test sees to
// that.
int CoinView::coinOf(const engine::Ref* sender) const {
    for (const Shown& c : m_coins)
        if (c.touch && c.touch == sender) return c.id;
    return 0;
}

CoinView::Shown& CoinView::shownOf(const Coin& coin) {
    for (Shown& c : m_coins)
        if (c.id == coin.id) return c;
    Shown shown;
    shown.id = coin.id;
    // Starts from the phase a coin normally begins in, not from its present one. A pay coin sent
    // off at once is first seen as Flying, differs from OnTable, and so still gets its flight from
    // enter().
    shown.phase = coin.tip ? CoinPhase::Waiting : CoinPhase::OnTable;
    place(coin, shown);
    m_coins.push_back(shown);
    return m_coins.back();
}

// The coin appears where the customer sat; a pay coin can be tapped.
void CoinView::place(const Coin& coin, Shown& shown) {
    const int s = coin.seat;
    const SeatWidgets& seat = m_view.widgets.seats[s];
    const engine::Armature* figure = m_seats.figure(s);
    // Uses the figure's position while it still sits in this seat's panel, otherwise the seat's
    // fixed anchor.
    const engine::Vec2 from = figure && figure->getParent() == seat.panel
                                  ? worldPosition(figure)
                                  : worldPosition(seat.anchor);
    engine::ui::Widget* panel = m_view.widgets.coins;
    engine::Node* node = engine::Node::create();
    node->setName(coinName(coin));
    node->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Seat 2 with amount 121 gives tag 2000121.
    node->setTag(s * 1000000 + coin.amount);
    node->setPosition(panel->convertToNodeSpace(from + kCoinFromFigure));
    panel->addChild(node, kCoinZ);

    ActionManage* pools = Singleton<ActionManage>::getInstance();
    engine::Armature* armature = coin.tip ? pools->getActionXiaoJinBi(s) : pools->getActionDaJinBi(s);
    if (armature) {
        // The armature comes from ActionManage and is reused, so its old parent, actions and
        // movement callback are removed first; a node can hang under one parent only.
        armature->removeFromParent();
        armature->stopAllActions();
        armature->getAnimation()->setMovementEventCallFunc(nullptr);
        armature->setTag(coin.tip ? s : s * 10000 + 123);
        armature->setName(coin.tip ? "armature_jinbi_xiao" : "armature_jinbi");
        armature->setPosition(kInsideCoin);
        armature->setScale(1);
        armature->setVisible(true);
        node->addChild(armature);
        armature->getAnimation()->play(coin.tip ? "djinbixiao" : "djinbi");
    }
    shown.node = node;
    shown.armature = armature;
    // Tip coins fly by themselves and get no touch image.
    if (coin.tip) return;
    auto* touch = engine::ui::ImageView::create("qita/qita1.png");
    touch->setName("touch_image");
    // Hidden by opacity, so that the image stays in place to receive touches.
    touch->setOpacity(0);
    touch->setContentSize(kTouchSize);
    touch->setPosition(kInsideCoin);
    touch->setTouchEnabled(true);
    touch->addTouchEventListener(m_tap);
    node->addChild(touch);
    shown.touch = touch;
}

void CoinView::enter(const Coin& coin, Shown& shown) {
    shown.phase = coin.phase;
    switch (coin.phase) {
    case CoinPhase::Tapped:
        shown.node->runAction(engine::Sequence::create(engine::ScaleTo::create(kTapPulse, 0.85f),
                                                       engine::ScaleTo::create(kTapPulse, 1.0f)));
        return;
    case CoinPhase::Flying: fly(coin, shown); return;
    case CoinPhase::Landing:
        if (shown.armature) {
            // The armature takes over the node's seat and amount tag for the landing movement.
            shown.armature->setTag(shown.node->getTag());
            shown.armature->getAnimation()->play("dxiushoujinbi");
        }
        return;
    default: return;
    }
}

// The coin flies along a curve to just left of the coin counter's icon.
void CoinView::fly(const Coin& coin, Shown& shown) {
    if (shown.touch) shown.touch->setTouchEnabled(false);
    const engine::Node* panel = m_view.widgets.coins;
    const engine::Vec2 icon = worldPosition(m_view.widgets.coinIcon);
    const engine::Vec2 start = worldPosition(shown.node);
    engine::BezierConfig curve;
    curve.controlPoint1 = panel->convertToNodeSpace(start);
    curve.controlPoint2 = panel->convertToNodeSpace(engine::Vec2(icon.x, start.y));
    curve.endPosition = panel->convertToNodeSpace(icon + kCounterOffset);
    // kFlight times the picture, while Coins ends the phase by the timeline's coinFlight. If the
    // two differ, landing starts before the coin arrives or after a pause.
    shown.node->runAction(engine::BezierTo::create(kFlight, curve));
    if (shown.armature) shown.armature->getAnimation()->play(coin.tip ? "djinbixiao_fei" : "djinbi_fei");
}

}  // namespace level
