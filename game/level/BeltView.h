// The belt of the level screen: the two belt panels that scroll together, and one pot picture
// (in "Panel_huoguo") for each pot cooking, waiting at the belt's entry or travelling on it,
// mirrored from the simulation's pots each frame.
#pragma once

#include <vector>

#include "engine/ui/widgets/ImageView.h"
#include "game/level/LevelView.h"

namespace level {

class BeltView {
public:
    explicit BeltView(LevelView& view) : m_view(view) {}

    // Removes every pot picture (a new level).
    void reset();
    // Mirrors the belt and the pots (one frame).
    void mirror();

private:
    struct Picture {
        int id = 0;
        engine::ui::ImageView* image = nullptr;
        bool lastLap = false;
        unsigned seen = 0;
    };

    void show(const Pot& pot, float x);
    Picture& pictureOf(const Pot& pot);

    LevelView& m_view;
    std::vector<Picture> m_pots;
    unsigned m_frame = 0;
};

}  // namespace level
