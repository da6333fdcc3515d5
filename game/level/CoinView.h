// The coins of the level screen: a served customer's pay coin on the table (in "Panel_9", with
// an invisible touch image the player taps), the tip coin beside it, their flight to the coin
// counter and their landing, and the counter's pulse, mirrored from the simulation's coins.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/armature/Armature.h"
#include "engine/ui/widgets/ImageView.h"
#include "game/level/LevelView.h"
#include "game/level/SeatView.h"

namespace level {

class CoinView {
public:
    using TapHandler = std::function<void(engine::Ref* sender, engine::ui::TouchEventType type)>;

    CoinView(LevelView& view, const SeatView& seats) : m_view(view), m_seats(seats) {}

    // The handler of the coins' touch images (the screen's coin handler).
    void setTapHandler(TapHandler handler) { m_tap = std::move(handler); }
    // Removes the coins of the last level from "Panel_9".
    void reset();
    // Mirrors the coins (one frame).
    void mirror();
    // The coin whose touch image is sender, 0 for none.
    int coinOf(const engine::Ref* sender) const;

private:
    struct Shown {
        int id = 0;
        engine::Node* node = nullptr;
        engine::Armature* armature = nullptr;
        engine::ui::ImageView* touch = nullptr;
        CoinPhase phase = CoinPhase::OnTable;
        unsigned seen = 0;
    };

    Shown& shownOf(const Coin& coin);
    void place(const Coin& coin, Shown& shown);
    void enter(const Coin& coin, Shown& shown);
    void fly(const Coin& coin, Shown& shown);

    LevelView& m_view;
    const SeatView& m_seats;
    TapHandler m_tap;
    std::vector<Shown> m_coins;
    unsigned m_frame = 0;
    int m_pulses = 0;
};

}  // namespace level
