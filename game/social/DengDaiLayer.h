// The waiting overlay that the hub shows while a request is in flight: a full-window layout that
// takes every touch, with the spinner armature "dqita" playing "jiazai01" at the window centre.
#pragma once

#include "game/shell/MenuLayer.h"

class DengDaiLayer : public MenuLayer {
public:
    // Tag of the overlay's layout root; z-order and name of the spinner inside the overlay.
    static constexpr int kTagRoot = 123;
    static constexpr int kZSpinner = 10;
    static constexpr const char* kSpinnerName = "jiazai01";

    static DengDaiLayer* create();
    bool init() override;
};
