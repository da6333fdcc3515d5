// The coin top-up: trades 50 diamonds for 80000 coins a limited number of times a day (the
// store key "djgmsxid_9", reset daily). Too few diamonds open the diamond offer. The hub raises
// it at z-order 10 as "jinbiLayer"; it shows the day's count, the diamonds and the coins every
// frame, and removes itself when closed.
#pragma once

#include "game/shell/MenuLayer.h"

namespace engine::ui {
class Widget;
}

class JingBibuzu : public MenuLayer {
public:
    static constexpr const char* kName = "jinbiLayer";

    static JingBibuzu* create();
    bool init() override;
    std::string getDescription() const override { return "JingBibuzu"; }

    // The bubble "jinbibuzu" at the window's centre.
    static void setQiPao();
    // The counters: the day's purchases left, diamonds and coins.
    void update(float dt) override;
    // A plain value kept for callers (1 at construction).
    int getIndex() const { return m_index; }
    void setIndex(int index) { m_index = index; }

private:
    // The buy button: the diamond offer, a purchase, or the bubble that the day's limit is reached.
    void buy();

    engine::ui::Widget* m_root = nullptr;
    int m_index = 1;
};
