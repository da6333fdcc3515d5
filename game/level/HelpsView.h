// The helps on the level screen: the four item buttons with their counts and bubbles, the "+5"
// over the stock labels after a restock, the three drink cups with their pulse, and a drink
// flying to the customer it calms, mirrored from the simulation.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/ui/widgets/ImageView.h"
#include "game/level/LevelView.h"

namespace level {

class HelpsView {
public:
    // The bubble text of item n, column "tishi1".."tishi3" as 1..3.
    using ItemText = std::function<std::string(int item, int column)>;

    HelpsView(LevelView& view, ItemText itemText) : m_view(view), m_itemText(std::move(itemText)) {}

    // A new level: counts redrawn, bubbles hidden, cups as the level starts them.
    void reset();
    // The picture of a flying drink ("daojushengji/%s0%d_b.png").
    void setDrinkPicture(std::string picture) { m_drinkPicture = std::move(picture); }
    // Redraws the four item counts.
    void refreshItems();
    // Mirrors items, cups and drinks (one frame).
    void mirror();

private:
    void mirrorCups();
    void mirrorDrink();
    void showRestock();
    void pulse(bool on);

    LevelView& m_view;
    ItemText m_itemText;
    std::string m_drinkPicture;
    std::array<int, 5> m_items{};
    std::array<bool, 3> m_cups{};
    int m_note = 0;
    int m_noteText = 0;
    bool m_pulsing = false;
    int m_drinkSeat = -1;
    int m_lastCup = 0;
    engine::ui::ImageView* m_drink = nullptr;
};

}  // namespace level
