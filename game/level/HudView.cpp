/*
 * Copies the simulation's figures onto the level's widgets, touching a widget only when its figure
 * differs from the one last shown. mirror runs each frame and compares the state with the cached
 * members; a changed counter leads to refresh, which redraws the counters together and may start a
 * star. build has to run before reset or mirror, because both place the rush banner relative to
 * the home position it stores. For a new level, reset clears the caches and the running
 * animations, and applyLevel then lays out the marks for the level's thresholds.
 */
#include "game/level/HudView.h"

#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/ui/armature/ArmatureAnimation.h"
#include "game/shell/ActionManage.h"
#include "game/shell/Singleton.h"

namespace level {
namespace {

constexpr const char* kUnlitStar = "guanka/gk027_1.png";
constexpr const char* kLitStar = "guanka/gk027.png";
constexpr const char* kCountdownName = "shijiandaoshu";
const engine::Color3B kGreen{0, 255, 0};
const engine::Color3B kRed{255, 0, 0};
const engine::Vec2 kBannerFrom(600, 0);
const engine::Vec2 kBannerTo(-1000, 0);

}  // namespace

void HudView::build() { m_bannerHome = m_view.widgets.rushBanner->getPosition(); }

void HudView::reset() {
    LevelWidgets& w = m_view.widgets;
    w.closingSign->loadTexture("daojushengji/dayang.jpg");
    w.closingSign->setVisible(false);
    w.rushBanner->stopAllActions();
    w.rushBanner->setPosition(m_bannerHome);
    w.rushBanner->setVisible(false);
    removeCountdown();
    // Star animations still playing from the last level go back to their pool unlit.
    ActionManage* pools = Singleton<ActionManage>::getInstance();
    for (int k = 0; k < 3; ++k) {
        engine::Armature* star = pools->getActionBaoXiang(k);
        if (!star || star->getParent() != w.root) continue;
        // The callback goes first so that a star cut short here can no longer light its mark in
        // the new level.
        star->getAnimation()->setMovementEventCallFunc(nullptr);
        star->removeFromParent();
    }
    m_starLit = {};
    // Counters start at 0, so -1 differs from any real figure and makes the next mirror redraw
    // them all.
    m_coins = m_served = m_unhappy = m_seconds = -1;
    m_clockPercent = -1.0f;
    m_countdownShown = m_closing = false;
    m_bannerDue = 0.0;
}

void HudView::applyLevel(const LevelData& row, const std::string& caption) {
    LevelWidgets& w = m_view.widgets;
    w.clock->setString(std::to_string(row.shijian));
    w.clockBar->setPercent(100);
    w.levelCaption->setString(caption);
    for (int k = 1; k <= 3; ++k) w.goalMarks[k]->setVisible(row.tiaojianType == 3);
    // Stars 1 and 2 sit along the bar in proportion to their thresholds; star 3 ends it.
    const float icon = w.coinIcon->getPositionX();
    // Star 3's own position gives the length of the bar, so it is never moved and applying a level
    // again yields the same places.
    const int span = int(w.starMarks[3]->getPositionX() - icon);
    const int thresholds[] = {row.pingjia1, row.pingjia2};
    for (int k = 1; k <= 2; ++k) {
        // Integer percent of the third threshold: 300 of 1000 gives 30, and on a span of 250 the
        // mark sits 75 past the icon. A zero third threshold puts both marks at the end instead of
        // dividing by zero.
        const int share = row.pingjia3 != 0 ? thresholds[k - 1] * 100 / row.pingjia3 : 100;
        w.starMarks[k]->setPositionX(icon + float(span * share / 100));
    }
    for (int k = 1; k <= 3; ++k) w.starMarks[k]->loadTexture(kUnlitStar);
    m_starLit = {};
}

void HudView::refresh() {
    LevelWidgets& w = m_view.widgets;
    const LevelState& st = m_view.st();
    const LevelData& row = m_view.sim.setup().level;
    w.coinCounter->setString(std::to_string(st.coins));
    if (row.tiaojianType == 1 && st.coins >= row.tiaojian_jinbi) w.goalMarks[1]->setVisible(true);
    // With a third threshold of 800, 200 coins fill 25 % and 1000 coins are capped at 100 %.
    // Without a threshold the bar is full.
    const double bar = row.pingjia3 > 0 ? double(st.coins) * 100.0 / row.pingjia3 : 100.0;
    w.coinBar->setPercent(float(std::min(bar, 100.0)));
    const int thresholds[] = {0, row.pingjia1, row.pingjia2, row.pingjia3};
    // A star needs more coins than its threshold: at exactly 800 the bar is full but star 3 stays
    // unlit until 801. Entry 0 of the thresholds only pads the array so that k can index it
    // directly.
    for (int k = 1; k <= 3; ++k)
        if (!m_starLit[k] && st.coins > thresholds[k]) lightStar(k);
    w.served->setString(std::to_string(st.served));
    w.unhappy->setString(std::to_string(st.unhappy));
    // Green lasts while the count is below the limit; reaching the limit already turns it red.
    w.unhappy->setColor(st.unhappy < row.tiaojian_chaping ? kGreen : kRed);
    m_coins = st.coins;
    m_served = st.served;
    m_unhappy = st.unhappy;
}

void HudView::showDiamonds(int diamonds) { m_view.widgets.diamonds->setString(std::to_string(diamonds)); }

void HudView::mirror() {
    const LevelState& st = m_view.st();
    if (st.coins != m_coins || st.served != m_served || st.unhappy != m_unhappy) refresh();
    mirrorClock();
    // A changed due time marks a new banner run, so the same run is not started twice. Zero or
    // less only updates the cache. The early return is harmless only while this block stays last.
    if (st.rushBannerDue != m_bannerDue) {
        m_bannerDue = st.rushBannerDue;
        if (m_bannerDue <= 0.0) return;
        engine::ui::Widget* banner = m_view.widgets.rushBanner;
        // A run may still be moving the banner; without the stop, two sequences would pull at its
        // position.
        banner->stopAllActions();
        banner->setPosition(m_bannerHome + kBannerFrom);
        banner->setVisible(true);
        // The banner slides in for 1 second, rests for 0.5 and slides out for 1, so it is hidden
        // again after 2.5 seconds.
        banner->runAction(engine::Sequence::create(
            engine::MoveTo::create(1.0f, m_bannerHome), engine::DelayTime::create(0.5f),
            engine::MoveTo::create(1.0f, m_bannerHome + kBannerTo), engine::Hide::create()));
    }
}

void HudView::mirrorClock() {
    const LevelState& st = m_view.st();
    LevelWidgets& w = m_view.widgets;
    if (st.secondsShown != m_seconds) {
        m_seconds = st.secondsShown;
        w.clock->setString(std::to_string(m_seconds));
    }
    if (st.clockPercent != m_clockPercent) {
        m_clockPercent = st.clockPercent;
        w.clockBar->setPercent(m_clockPercent);
    }
    // The countdown is handled before the closing change, so if both arrive in one frame the
    // armature already exists when the closing animation is to play on it. Without an armature
    // that animation is skipped.
    if (st.countdownShown != m_countdownShown) {
        m_countdownShown = st.countdownShown;
        if (!m_countdownShown) {
            removeCountdown();
        } else if (!m_countdown) {
            m_countdown = engine::Armature::create("dqita");
            m_countdown->setName(kCountdownName);
            m_countdown->setPosition(w.clockFrame->getPosition());
            w.clockFrame->getParent()->addChild(m_countdown.get());
            m_countdown->getAnimation()->play(kCountdownName, 1);
        }
    }
    if (st.closing != m_closing) {
        m_closing = st.closing;
        if (m_closing && m_countdown) m_countdown->getAnimation()->play("dayangle1", 1);
    }
}

// The star's animation plays at its mark; when it ends the mark is lit.
void HudView::lightStar(int k) {
    // Marked as lit at the start, not at the end, or a refresh during the animation would start it
    // again.
    m_starLit[k] = true;
    engine::ui::ImageView* mark = m_view.widgets.starMarks[k];
    engine::Armature* star = Singleton<ActionManage>::getInstance()->getActionBaoXiang(k - 1);
    // Without a pooled animation the mark is lit at once, so the star still shows.
    if (!star) {
        mark->loadTexture(kLitStar);
        return;
    }
    star->removeFromParent();
    star->setName(kCountdownName);
    star->setTag(k);
    star->setPosition(mark->getPosition());
    mark->getParent()->addChild(star);
    star->getAnimation()->setMovementEventCallFunc(
        [mark](engine::Armature* a, engine::MovementEventType type, const std::string&) {
            // Reacting to the start event would light the mark and take the star away before it
            // had played.
            if (type == engine::MovementEventType::Start) return;
            a->getAnimation()->setMovementEventCallFunc(nullptr);
            mark->loadTexture(kLitStar);
            a->removeFromParent();
        });
    star->getAnimation()->play("jdx01", 0);
}

void HudView::removeCountdown() {
    if (m_countdown) m_countdown->removeFromParent();
    // Dropping the reference lets mirrorClock create a fresh armature the next time a countdown is
    // shown.
    m_countdown = nullptr;
}

}  // namespace level
