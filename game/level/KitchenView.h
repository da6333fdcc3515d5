// The kitchen of the level screen: the ingredient buttons with their stock pictures, labels and
// sold-out marks, the chopping board's slots, the ingredient figures in the pot, the cooking bar
// with its flame, the make button's state and the hint hand, mirrored from the simulation.
#pragma once

#include <array>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/nodes/ParticleSystem.h"
#include "game/level/LevelView.h"

namespace level {

class KitchenView {
public:
    explicit KitchenView(LevelView& view) : m_view(view) {}

    // Adds the cooking flame to the cooking bar and makes the hint hand (at set-up).
    void build();
    // Lays the kitchen out for a new level: buttons, labels, board and pot cleared.
    void reset();
    // Shows the ingredient buttons of the level and hides the others.
    void showButtons();
    // Redraws ingredient button i from the stock: label, picture (6 or more, 2..5, below 2) and
    // the sold-out mark.
    void setShiCaiHuiBu(int i);
    // Shows the purchase prices at quality q on the stock labels (quality 100 or 200).
    void showQualityPrices(int quality);
    // Mirrors the kitchen (one frame).
    void mirror();

private:
    void mirrorBoard();
    void mirrorPot();
    void mirrorCooking();
    void mirrorMakeButton();
    void mirrorHint();
    void mirrorStock();

    LevelView& m_view;
    engine::ParticleSystem* m_flame = nullptr;
    engine::RefPtr<engine::Armature> m_hintHand;
    std::vector<int> m_board;
    std::vector<int> m_pot;
    std::array<int, 13> m_stock{};
    std::array<int, 13> m_stockPicture{};
    bool m_cooking = false;
    int m_cookingPercent = -1;
    bool m_makeTouchable = true;
    int m_hintTarget = -1;
};

}  // namespace level
