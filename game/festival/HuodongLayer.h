// The events hub: six buttons, each opening an activity screen (daily recharge, first-recharge
// gift, bundles, monthly sign-in, blessing tree, slot machine) and then closing the hub. The
// first five carry the hub's red dots.
#pragma once

#include "engine/ui/widgets/Widget.h"
#include "game/shell/MenuLayer.h"

class HuodongLayer : public MenuLayer {
public:
    static constexpr const char* kName = "HuodongLayer";
    // Buttons "Button_hd01".."Button_hd06"; the first five have red dots.
    static constexpr int kButtons = 6;
    static constexpr int kDots = 5;

    static HuodongLayer* create();
    // Loads the layout, binds the buttons and shows the red dots.
    bool init() override;
    std::string getDescription() const override { return "HuodongLayer"; }

    // Touch handler of the close button and the six activity buttons.
    void menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);

private:
    engine::ui::Widget* m_root = nullptr;
};
