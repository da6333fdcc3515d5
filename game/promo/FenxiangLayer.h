// The share popup: two buttons that ask the phone to share the game (kind 1 and kind 0, with
// no text of its own) and a close button. On a device without a share service the request
// does nothing and the popup stays.
#pragma once

#include "game/shell/MenuLayer.h"

class FenxiangLayer : public MenuLayer {
public:
    static constexpr const char* kName = "FenxiangLayer";
    // The share kinds of the two buttons.
    static constexpr int kKindFirst = 1;
    static constexpr int kKindSecond = 0;

    static FenxiangLayer* create();
    bool init() override;
    std::string getDescription() const override { return "FenxiangLayer"; }
};
