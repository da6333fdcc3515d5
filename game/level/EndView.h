// The end of a level on the level screen: the win figure, the five bonus coins flying from the
// served counter to the coin counter, the closing sign dropping in, and the touch shield over
// the restaurant while the sequence runs, mirrored from the simulation's end phase.
#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/ui/armature/Armature.h"
#include "game/level/LevelView.h"

namespace level {

class EndView {
public:
    explicit EndView(LevelView& view) : m_view(view) {}

    // Remembers where the closing sign stands (at set-up).
    void build();
    // A new level: the win figure gone, the shield off, the sign in its place and hidden.
    void reset();
    // Mirrors the end phase (one frame).
    void mirror();
    // The closing sign drops in while the restaurant takes every touch; done runs as it lands.
    void dropClosedSign(std::function<void()> done);

private:
    void enter(EndPhase phase);
    void flyBonusCoins();
    void dropSign(std::function<void()> landed = {});
    void shield(bool on);

    LevelView& m_view;
    engine::RefPtr<engine::Armature> m_win;
    engine::Vec2 m_signHome;
    EndPhase m_phase = EndPhase::Running;
};

}  // namespace level
