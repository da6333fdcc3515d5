// The daily recharge tiers: each tier's threshold and worth, the reward pack it mails and its
// state today (0 below the threshold: the button leads to the recharge screen; 1 claimable;
// 2 claimed). The hub raises it at z-order 5; it removes itself when closed.
#pragma once

#include "engine/base/RefPtr.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/NetState.h"

namespace engine::ui {
class Widget;
}

class EverydayPay : public MenuLayer {
public:
    // Cells of the tiers stand this far apart, icons of a tier's rewards this far.
    static constexpr float kTierSpacing = 105;
    static constexpr float kIconSpacing = 80;

    static EverydayPay* create();
    bool init() override;
    std::string getDescription() const override { return "EverydayPay"; }

    // The claim's answer: the tiers' states, and for an accepted claim its button and bubble.
    void HttpResponse(NetState state, const std::string& body);
    // Whether a claim is sent and not yet answered.
    bool isClaimPending() const { return m_pending; }

private:
    // Fills the cell of tier i (from 1) from the player's tiers.
    void fillTier(engine::ui::Widget* cell, int tier);
    void claim(engine::ui::Widget* button);

    engine::ui::Widget* m_root = nullptr;
    // The claim button in flight and its tier.
    engine::RefPtr<engine::ui::Widget> m_button;
    int m_tier = 1;
    bool m_pending = false;
};
