// The festival packs: three tiers of gift packs, each unlocked by the yuan recharged during the
// festival and claimed in order; the server mails a claimed pack. The screen shows the next
// tier, its content and the period, and claims it or opens the recharge screen.
#pragma once

#include <string>

#include "engine/ui/widgets/Widget.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/NetState.h"

class LiBaoLayer : public MenuLayer {
public:
    // The hub's name of this screen.
    static constexpr const char* kName = "libaoLayer";

    static LiBaoLayer* create();
    // Loads the layout, shows the festival panel and asks for the festival state.
    bool init() override;
    std::string getDescription() const override { return "LiBaoLayer"; }

    // Touch handler of the claim / recharge button and the close button.
    void menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // The answer of a state request or a claim.
    void HttpResponseJieRiLiBao(NetState state, const std::string& body);
    // Shows the tier after claimed tiers claimed, with paid yuan recharged and the period text;
    // nothing once the three tiers are claimed.
    void updateLayer(int paid, int claimed, const std::string& period);

    // Whether a claim waits for its answer.
    bool isClaiming() const { return m_claiming; }
    // The festival panel.
    engine::ui::Widget* getPanel() const { return m_panel; }

private:
    void fillContent(int pack);

    engine::ui::Widget* m_root = nullptr;
    engine::ui::Widget* m_panel = nullptr;
    bool m_claiming = false;
};
