// The gift popup: for offer kind 2 it advertises the first-recharge pack or, when diamonds ran
// short, a diamond pack chosen by VIP level; "Button_53" leads to the recharge screen. The hub
// raises it as "libaoLayer" (z-order 11 as the shortage offer, 5 as the first-recharge offer).
#pragma once

#include "game/shell/MenuLayer.h"

namespace engine::ui {
class Widget;
}

class ShouChongLiBaoLayer : public MenuLayer {
public:
    static constexpr const char* kName = "libaoLayer";

    static ShouChongLiBaoLayer* create();
    bool init() override;
    std::string getDescription() const override { return "ShouChongLiBaoLayer"; }

    // Shows the offer of a kind (1 coins short, 2 diamonds short); for kind 2 firstRecharge
    // shows the first-recharge picture, else the diamond pack of the player's VIP level.
    void setLayer(int kind, bool firstRecharge);
    // The bubble of the kind's shortage ("jinbibuzu" for 1, "zuanshibuzu" for 2).
    static void setQiPao(int kind);
    int getIndex() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    // The picture of the diamond pack for a VIP level, and whether it shows "Panel_48".
    static const char* diamondPackImage(int vip);
    static bool showsPanel48(int vip);

private:
    engine::ui::Widget* m_panel = nullptr;
    int m_index = 1;
};
