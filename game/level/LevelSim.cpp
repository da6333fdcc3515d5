/*
 * Runs one level frame by frame and routes touches to the parts that handle them. The parts share
 * one LevelContext, so what one stage sets there, such as closing, is what later stages read.
 * prepare() has to come before the first advance(), because it fills the setup and resets the
 * state. Closing time does not end the level by itself: the stages go on until the seats are
 * empty, and then LevelEnd takes over.
 */
#include "game/level/LevelSim.h"

#include <cmath>

#include "engine/services/Random.h"

namespace level {

LevelSim::LevelSim(LevelHost& host, LevelTutorial& tutorial)
    : ctx_(host, tutorial),
      hint_(ctx_),
      coins_(ctx_),
      customers_(ctx_, hint_),
      kitchen_(ctx_),
      belt_(ctx_, coins_, hint_),
      helps_(ctx_, belt_),
      end_(ctx_) {}

void LevelSim::prepare(const LevelSetup& setup) {
    // Saved first because the fresh LevelState below would overwrite it.
    const bool paused = ctx_.st.paused;
    ctx_.setup = setup;
    ctx_.st = LevelState{};
    LevelState& st = ctx_.st;
    st.paused = paused;
    engine::Random::seed(setup.seed);

    const LevelPlayer& p = ctx_.player();
    st.beltSpeed = Belt::speedFor(p.ch(2), p.pz(2));
    st.beltPanelA = setup.geometry.beltPanelAX;
    st.beltPanelB = setup.geometry.beltPanelBX;
    // Any stored value other than 200 falls back to 100, so an unset 0 becomes 100.
    st.potQuality = p.storedQuality == 200 ? 200 : 100;
    const bool cups = p.frontierLevel > 2;
    st.cupShown = {cups, cups, cups};

    ctx_.recipes.build(ctx_.setup);
    customers_.prepare();
    st.specialChance = setup.level.daweiwang;
    st.timeLimit = float(setup.level.shijian);
    st.secondsShown = setup.level.shijian;
}

void LevelSim::advance(float dt) {
    // now advances during a pause too, which lets due times expire, while elapsed grows in frame()
    // and stands still when paused.
    ctx_.st.now += dt;
    frame(dt);
    runTimers();
}

void LevelSim::frame(float dt) {
    LevelState& st = ctx_.st;
    if (st.paused) return;
    helps_.lockTick(dt);
    const bool levelOne = ctx_.currentLevel() == 1;
    // The fifth bad pot starts the guide. Resetting the count means five more are needed before it
    // starts again.
    if (levelOne && st.badPotsL1 > 4) {
        ctx_.tutorial.beginGuide(1002);
        st.badPotsL1 = 0;
        return;
    }
    st.elapsed += dt;
    // Setting elapsed to 0 also gives back the level's full time, since clock() measures from it.
    if (levelOne && st.elapsed > 31.0f && st.goodPotsL1 == 0) {
        ctx_.tutorial.beginGuide(1002);
        st.elapsed = 0.0f;
        return;
    }
    clock(dt);
    noTouch(dt);
    helps_.cupsBack(dt);
    hint_.trigger(dt);
    helps_.cupPulse();
    customers_.waiting(dt);
    customers_.arrivals(dt);
    kitchen_.cook(dt);
    if (!belt_.advance(dt)) return;
    // Pending tips hold the test back, as it judges st.coins as they stand at that moment.
    if (st.seatsTaken() == 0 && st.closing && coins_.pendingTips() == 0) end_.test();
}

void LevelSim::clock(float dt) {
    LevelState& st = ctx_.st;
    if (st.elapsed <= st.timeLimit) {
        const float whole = std::floor(st.timeLimit);
        const float left = whole - std::floor(st.elapsed);
        // elapsed already includes dt, so this is true when a whole second was crossed. With a
        // limit of 90, going from 29.99 to 30.01 shows 60 seconds and about 66.7 percent.
        if (std::floor(st.elapsed) > std::floor(st.elapsed - dt)) {
            st.secondsShown = int(left);
            st.clockPercent = whole > 0.0f ? left * 100.0f / whole : 0.0f;
        }
        if (left < 11.0f && !st.countdownShown) st.countdownShown = true;
        return;
    }
    if (st.closing) return;
    st.closing = true;
    st.secondsShown = 0;
    st.clockPercent = 0.0f;
}

void LevelSim::noTouch(float dt) {
    LevelState& st = ctx_.st;
    st.noTouchTimer += dt;
    if (st.noTouchTimer <= 40.0f || st.paused) return;
    // Without this reset the first frame after resuming would pause again.
    st.noTouchTimer = 0.0f;
    st.paused = true;
    ctx_.host.openPausePage(1);
}

void LevelSim::runTimers() {
    belt_.runTimers();
    coins_.runTimers();
    helps_.runTimers();
    customers_.runTimers();
    kitchen_.runTimers();
    end_.runTimers();
}

void LevelSim::buttonEvent(int tag, TouchEvent event) {
    LevelState& st = ctx_.st;
    // Every touch phase counts as activity, even one that triggers no action below.
    st.noTouchTimer = 0.0f;
    st.hintTimer = 0;
    if (event != TouchEvent::Ended) return;
    if (tag <= kIngredientLast) {
        ctx_.host.playEffect("shicai");
        if (st.hintStep > 0) hint_.follow(tag);
    } else {
        if (st.hintStep > 0) hint_.hide();
        if (tag != kMake) ctx_.host.playClick();
    }
    switch (tag) {
    case kPause:
        st.paused = true;
        ctx_.host.openPausePage(1);
        return;
    case kMake: kitchen_.make(); return;
    case kTrash:
        ctx_.host.analytics("shengjicishu", "tongjilajixiangcishu", -1);
        kitchen_.clearBoard();
        return;
    case kRecipeBook:
        // The level waits while the book is open; the book resumes it when it closes.
        st.paused = true;
        ctx_.host.openRecipeBook();
        ctx_.host.analytics("shengjicishu", "tongjishishenbaodiandakaicishu", -1);
        return;
    case kDrink1:
    case kDrink2:
    // Drinks are numbered from 0 and items below from 1, so kDrink3 gives 2 and kItem3 gives 3.
    // Both rely on consecutive tags.
    case kDrink3: helps_.drink(tag - kDrink1); return;
    case kRepeat: kitchen_.repeat(); return;
    case kItem1:
    case kItem2:
    case kItem3:
    case kItem4: helps_.item(tag - kItem1 + 1); return;
    default:
        // The lower bound matters: a tag below kIngredientFirst also passes the ingredient check
        // at the top.
        if (tag >= kIngredientFirst && tag <= kIngredientLast) kitchen_.ingredientTap(tag);
        return;
    }
}

void LevelSim::coinEvent(int coinId, TouchEvent event) {
    LevelState& st = ctx_.st;
    st.noTouchTimer = 0.0f;
    st.hintTimer = 0;
    if (event != TouchEvent::Ended) return;
    if (st.hintStep > 0) hint_.hide();
    coins_.tap(coinId);
}

void LevelSim::backKey() {
    // Ignored while paused, so a second press does not open another pause page.
    if (ctx_.tutorial.guideRunning() || ctx_.st.paused) return;
    ctx_.st.paused = true;
    ctx_.host.openPausePage(1);
}

}  // namespace level
