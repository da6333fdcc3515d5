// What screens ask of the hub for the social screens: mail and friends. Part of Hub.
#pragma once

namespace engine {
class Node;
}
class MenuLayer;

class SocialHub {
public:
    virtual ~SocialHub() = default;

    // The hub in use as this role, or null when none runs.
    static SocialHub* current();
    // toEmailLayer's tabs: the first one and free stamina.
    static constexpr int kMailFirstTab = 0;
    static constexpr int kMailFreeStaminaTab = 2;

    // Opens the friends screen, growing out of widget (the screen centre when null); returns it.
    virtual MenuLayer* toHaoYou(engine::Node* widget) = 0;
    // The mail screen, growing from widget (the centre when null), on a tab (2: free stamina).
    virtual void toEmailLayer(engine::Node* widget, int tab) = 0;
};
