/*
 * Decides whether a level is won and plays out what follows as a small state machine. test()
 * pauses the level and sets st.end, with a due time on the animation clock for the sequences that
 * wait; runTimers() then moves on by at most one phase per call, so it has to keep being called
 * during the pause. A win ends in result(), a loss in the time-up page or the failure screen, and
 * revive() sets the phase back to Running.
 */
#include "game/level/LevelEnd.h"

#include <algorithm>

namespace level {

// Types 1 and 2 are minimums, type 3 is a maximum: with a value of 3, three unhappy customers pass
// and four fail. An unknown type counts as not met, which test() treats as a loss.
bool LevelEnd::meets(const LevelData& row, int coins, int served, int unhappy) {
    switch (row.tiaojianType) {
    case 1: return coins >= row.tiaojianValue;
    case 2: return served >= row.tiaojianValue;
    case 3: return unhappy <= row.tiaojianValue;
    default: return false;
    }
}

int LevelEnd::starsFor(const LevelData& row, int coins) {
    return coins >= row.pingjia3 ? 3 : coins >= row.pingjia2 ? 2 : 1;
}

LevelTally LevelEnd::tally(int coins) const {
    const auto& st = ctx_.st;
    return {coins, st.served, st.unhappy, ctx_.setup.level.guanka_id, ctx_.setup.level.tiaojianType};
}

void LevelEnd::test() {
    auto& st = ctx_.st;
    st.paused = true;
    // A coin condition is judged without the bonus, which runTimers() adds to st.coins later.
    if (meets(ctx_.setup.level, st.coins, st.served, st.unhappy)) {
        st.end = EndPhase::WinWait;
        st.endDue = ctx_.at(ctx_.timeline().winDelay);
        ctx_.host.playEffect("guoguan");
        return;
    }
    if (ctx_.player().appstore && st.revives >= 1) {
        ctx_.host.stopEffects();
        ctx_.host.playEffect("dayang");
        st.end = EndPhase::LossSign;
        st.endDue = ctx_.at(ctx_.timeline().signDrop);
        return;
    }
    st.end = EndPhase::TimeUp;
    ctx_.host.timeUp(tally(st.coins));
}

void LevelEnd::revive() {
    auto& st = ctx_.st;
    ctx_.host.stopEffects();
    ctx_.host.playEffect("fuhuohou");
    ctx_.host.playMusic("beijing.mp3", true);
    addTime();
    st.paused = false;
    ctx_.host.setUpgradePopup(false);
    st.spawnInterval = 0.0f;
    st.revives += 1;
    st.end = EndPhase::Running;
}

// Coins and served customers are kept. closing has to be cleared, or the next running frame with
// empty seats and no pending tips could start the end test again.
void LevelEnd::addTime() {
    auto& st = ctx_.st;
    st.elapsed = 0.0f;
    st.timeLimit = 20.0f;
    st.closing = false;
    st.hintTimer = 0;
    st.countdownShown = false;
    st.unhappy = 0;
    st.secondsShown = 20;
}

void LevelEnd::runTimers() {
    auto& st = ctx_.st;
    const LevelTimeline& t = ctx_.timeline();
    switch (st.end) {
    case EndPhase::WinWait:
        if (st.now < st.endDue) return;
        // Clamped at 0 when more customers were unhappy than served. As a multiple of 100 it
        // splits evenly over five coins: 12 served and 3 unhappy give 900, so 180 a coin.
        st.bonus = std::max(st.served - st.unhappy, 0) * 100;
        st.bonusCoinsFlown = 0;
        st.endDue = st.now;
        st.end = EndPhase::BonusCoins;
        for (int k = 0; k < 5; ++k) ctx_.host.playEffect("jinbi");
        return;
    case EndPhase::BonusCoins:
        // endDue holds the start of the flights here. With a stagger of 0.1 and a flight of 1.0
        // the coins land 1.1 to 1.5 seconds after it; the loop lets several land in one long
        // frame.
        while (st.bonusCoinsFlown < 5 &&
               st.now >= st.endDue + t.bonusCoinStagger * float(st.bonusCoinsFlown + 1) + t.bonusCoinFlight) {
            st.bonusCoinsFlown += 1;
            st.coins += st.bonus / 5;
            st.bonusCoinsLanded += 1;
        }
        if (st.bonusCoinsLanded < 5) return;
        st.bonusCoinsLanded = 0;
        st.end = EndPhase::SignWait;
        st.endDue = ctx_.at(t.signDelay);
        return;
    case EndPhase::SignWait:
        if (st.now < st.endDue) return;
        ctx_.host.playEffect("dayang");
        st.end = EndPhase::SignDrop;
        st.endDue = ctx_.at(t.signDrop);
        return;
    case EndPhase::SignDrop:
        if (st.now >= st.endDue) result();
        return;
    case EndPhase::LossSign:
        if (st.now < st.endDue) return;
        st.end = EndPhase::Failed;
        ctx_.host.levelFailed(tally(st.coins));
        return;
    default:
        return;
    }
}

void LevelEnd::result() {
    auto& st = ctx_.st;
    LevelPlayer& p = ctx_.player();
    const LevelData& row = ctx_.setup.level;
    st.stars = starsFor(row, st.coins);
    const int old = p.levelStars;
    int n = 2;
    // Worked out before frontierLevel is raised below, because n and the raise both depend on the
    // old frontier.
    const bool frontier = p.currentLevel >= p.frontierLevel;
    if (old < st.stars) {
        p.levelStars = st.stars;
        ctx_.host.setLevelStars(row.guanka_id, st.stars);
        if (frontier) {
            ctx_.host.refreshMenuData();
            n = 5;
        }
    }
    if (frontier) {
        p.frontierLevel = p.currentLevel + 1;
        ctx_.host.setFrontier(p.frontierLevel);
    }
    st.end = EndPhase::Won;
    ctx_.host.levelWon(old, st.stars, tally(st.coins - st.bonus), n);
}

}  // namespace level
