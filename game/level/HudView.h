// The head-up display of the level screen: the clock with its countdown and closing animation,
// the level caption and goal marks, the coin counter with its bar and three stars, the served
// and unhappy counters, the diamonds and the rush banner, mirrored from the simulation.
#pragma once

#include <array>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/armature/Armature.h"
#include "game/level/LevelView.h"

namespace level {

class HudView {
public:
    explicit HudView(LevelView& view) : m_view(view) {}

    // Remembers the rush banner's home (at set-up).
    void build();
    // A new level: the closing sign and the banner hidden, no countdown, stars unlit.
    void reset();
    // Applies a level: clock, caption, goal marks and the star marks placed along the coin bar.
    void applyLevel(const LevelData& row, const std::string& caption);
    // Redraws the counters, the coin bar, the goal mark and the stars.
    void refresh();
    // The diamond counter.
    void showDiamonds(int diamonds);
    // Mirrors the clock, the counters and the rush banner (one frame).
    void mirror();

private:
    void mirrorClock();
    void lightStar(int k);
    void removeCountdown();

    LevelView& m_view;
    engine::RefPtr<engine::Armature> m_countdown;
    engine::Vec2 m_bannerHome;
    std::array<bool, 4> m_starLit{};
    int m_coins = -1;
    int m_served = -1;
    int m_unhappy = -1;
    int m_seconds = -1;
    float m_clockPercent = -1.0f;
    bool m_countdownShown = false;
    bool m_closing = false;
    double m_bannerDue = 0.0;
};

}  // namespace level
