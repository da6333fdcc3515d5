// The level simulation: the restaurant service of one level as values, advanced by dt in a fixed
// order of stages (drink lock, level-1 checks, clock, no-touch pause, cups, hint, seats,
// arrivals, cooking, belt, end test), then the animation timers, which run paused or not. The
// level screen forwards its input here and mirrors state() into its widgets; calls out go
// through LevelHost and LevelTutorial.
#pragma once

#include "game/level/Belt.h"
#include "game/level/ButtonTag.h"
#include "game/level/Coins.h"
#include "game/level/Customers.h"
#include "game/level/Helps.h"
#include "game/level/Hint.h"
#include "game/level/Kitchen.h"
#include "game/level/LevelContext.h"
#include "game/level/LevelEnd.h"

namespace level {

enum class TouchEvent { Began, Moved, Ended, Cancelled };

class LevelSim {
public:
    LevelSim(LevelHost& host, LevelTutorial& tutorial);
    LevelSim(const LevelSim&) = delete;
    LevelSim& operator=(const LevelSim&) = delete;

    // Prepares a level (seeds the random source with setup.seed); the pause flag keeps its value.
    void prepare(const LevelSetup& setup);
    // One frame of dt seconds.
    void advance(float dt);

    // The pause flag: while set, the frame's stages do nothing (timers still run).
    bool paused() const { return ctx_.st.paused; }
    void setPaused(bool on) { ctx_.st.paused = on; }

    // A button event by the button's tag (a ButtonTag; an ingredient's button carries its id).
    void buttonEvent(int tag, TouchEvent event);
    // A touch on a coin's touch image.
    void coinEvent(int coinId, TouchEvent event);
    // The Back key, when the screen shows and no download page is open.
    void backKey();

    // Puts an ingredient on the board (the tutorial scripts' direct call).
    void selectAnBanShiCai(int id) { kitchen_.selectAnBanShiCai(id); }
    // Shows the hint (force: even with little patience left).
    void shoushitishi(bool force) { hint_.show(force); }
    // The revive (after the time-up page charged it).
    void fuhuo() { end_.revive(); }
    // Restarts the clock with 20 seconds.
    void jiaShiJian() { end_.addTime(); }
    // The end test (the frame runs it once closing time has come and nobody is seated).
    void isChengGong() { end_.test(); }
    // The spawn timer (seconds since the last arrival).
    float getGameTime() const { return ctx_.st.spawnTimer; }
    void setGameTime(float t) { ctx_.st.spawnTimer = t; }
    // Coins of payments collected at once (level 7's opening; guide 7 clears it).
    void setInstantCoins(int on) { ctx_.st.instantCoins = on; }
    // Seconds from the last arrival until the next customer (a tutorial sets it).
    void setSpawnInterval(float seconds) { ctx_.st.spawnInterval = seconds; }
    // The dish and customer type the next customer must take (0 for none).
    void setForcedDish(int dish) { ctx_.st.forcedDish = dish; }
    void setForcedCustomerType(int id) { ctx_.st.forcedCustomerType = id; }

    // The player values level play reads; the dialogs change stock and items through it.
    LevelPlayer& player() { return ctx_.player(); }
    const LevelState& state() const { return ctx_.st; }
    const RecipeTables& recipes() const { return ctx_.recipes; }
    const LevelSetup& setup() const { return ctx_.setup; }

private:
    friend class LevelSimProbe;  // white-box access for the tests

    void frame(float dt);
    void clock(float dt);
    void noTouch(float dt);
    void runTimers();

    LevelContext ctx_;
    Hint hint_;
    Coins coins_;
    Customers customers_;
    Kitchen kitchen_;
    Belt belt_;
    Helps helps_;
    LevelEnd end_;
};

}  // namespace level
