// What the launch and the title screen ask of the hub: the preload steps, the return to the title
// screen, the title screen's login answers, its panels and the clock tick. Part of Hub.
#pragma once

#include <string>

namespace engine {
struct HttpResponse;
}
class MenuLayer;

class LaunchHub {
public:
    virtual ~LaunchHub() = default;

    // The hub in use as this role, or null when none runs.
    static LaunchHub* current();

    // One preload step (1 to 9) of the title screen's loading; other numbers do nothing.
    virtual void init_ziyuan(int step) = 0;
    // Back to the title screen (the hub is cleared and a new title screen follows).
    virtual void toBegin() = 0;
    // The title screen on the hub, or null.
    virtual MenuLayer* getTitleScreen() const = 0;
    // A channel login's answer for the title screen on the hub; without one it is dropped and
    // the waiting overlay removed.
    virtual void titleLoginAnswer(const engine::HttpResponse& response, const std::string& path) = 0;
    // The title screen on the hub starts loading; nothing without one.
    virtual void titleBeginLoad() = 0;
    // Adds a screen (a panel over the title screen) to the hub at a z-order.
    virtual void addScreen(MenuLayer* screen, int zOrder) = 0;
    // Starts (or keeps) the one-second clock tick, after each answer to the time request.
    virtual void scheduleUpdateTime() = 0;
};
