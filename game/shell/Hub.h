// What screens and shell code ask of the hub, split by role: the launch and title screen
// (LaunchHub), going to other screens (NavigationHub), offers and popups (OfferHub), mail and
// friends (SocialHub), level play (LevelHub), bubbles and the waiting overlay (NoticeHub) and the
// story dialogs (GuideHub). A screen includes and asks for only the roles it uses (each role's
// current()); Hub is all of them. The hub implements it and registers itself; code below the hub
// reaches it only through here, and does nothing when no hub runs. Tests put a recorder in its
// place.
#pragma once

#include "game/shell/GuideHub.h"
#include "game/shell/LaunchHub.h"
#include "game/shell/LevelHub.h"
#include "game/shell/NavigationHub.h"
#include "game/shell/NoticeHub.h"
#include "game/shell/OfferHub.h"
#include "game/shell/SocialHub.h"

class Hub : public LaunchHub,
            public NavigationHub,
            public OfferHub,
            public SocialHub,
            public LevelHub,
            public NoticeHub,
            public GuideHub {
public:
    ~Hub() override = default;

    // The hub in use, or null when none runs.
    static Hub* current();
    // Makes hub the one in use (null: none).
    static void setCurrent(Hub* hub);
    // Forgets hub if it is the one in use (a hub going away).
    static void forget(const Hub* hub);
};
