// The seats of the level screen: the customer figures (six "rwdongzuo" figures made once, one
// per seat), their movements, arrival walk and fade on leaving, the order bubbles with the
// ordered dish and the patience bars, mirrored from the simulation's seats each frame.
#pragma once

#include <array>

#include "engine/base/RefPtr.h"
#include "engine/ui/armature/Armature.h"
#include "game/level/LevelView.h"

namespace level {

class SeatView {
public:
    explicit SeatView(LevelView& view) : m_view(view) {}

    // Makes the six customer figures (at the screen's set-up).
    void makeFigures();
    // Clears every seat for a new level: figures off their panels, bubbles hidden.
    void reset();
    // Shows the seat panels 0 .. count - 1 and hides the others with their anchors and bubbles.
    void showSeats(int count);
    // Mirrors the seats (one frame).
    void mirror();
    // The figure of a seat (it stands on the seat panel while a customer is there).
    engine::Armature* figure(int seat) const { return m_figures[seat].get(); }

private:
    struct Shown {
        int serial = -1;
        int dish = 0;
        bool order = false;
        float percent = -1.0f;
    };

    void playFigure(int s);
    void arrive(int s);
    void leave(int s);
    void showDish(int s, int dish, bool fade);
    void mirrorPatience(int s);

    LevelView& m_view;
    std::array<engine::RefPtr<engine::Armature>, kSeats> m_figures;
    std::array<Shown, kSeats> m_shown;
};

}  // namespace level
