// The stamina top-up: uses the small (item 6, +1) and big (item 5, +30) stamina packs, buys big
// packs for 30 diamonds a limited number a day (the store key "djgmsxid_5"), shows the time until
// stamina is full and leads to the free stamina of the mail screen. The hub raises it at z-order
// 6 as "TiLiLayer". A pack's stamina is credited at the tap; the flying icon only shows it, and
// further use taps wait until it has landed.
#pragma once

#include "game/shell/MenuLayer.h"

namespace engine::ui {
class Widget;
}

class TiLiLayer : public MenuLayer {
public:
    static constexpr const char* kName = "TiLiLayer";
    // Seconds the flying pack icon takes; z-order of the icon on the screen.
    static constexpr float kFlightSeconds = 0.3f;
    static constexpr int kZFlight = 100;

    static TiLiLayer* create();
    bool init() override;
    std::string getDescription() const override { return "TiLiLayer"; }

    // The counters: diamonds, coins, stamina, the continue button, the refill time, the day's
    // purchases left.
    void update(float dt) override;
    // Whether a pack's icon is still flying (use taps are ignored meanwhile).
    bool isFlying() const { return m_flying; }
    // A plain value kept for callers (1 at construction).
    int getIndex() const { return m_index; }
    void setIndex(int index) { m_index = index; }

private:
    void close();
    void buyBigPack();
    // Uses one pack of item (5 or 6) shown on panel: credits it and flies its icon.
    void usePack(int item, engine::ui::Widget* panel);
    void flyIcon(engine::ui::Widget* panel);
    void refreshCounts();

    engine::ui::Widget* m_root = nullptr;
    engine::ui::Widget* m_smallPanel = nullptr;
    engine::ui::Widget* m_bigPanel = nullptr;
    bool m_flying = false;
    int m_index = 1;
};
