// The facility-upgrade walkthrough that the map guides of frontier levels 3, 4, 5 and 7 share:
// the map's upgrade button, the facility's picture, its upgrade and finish-now buttons (each
// marked free with a badge), the completion, its result panel and an explanation. A member
// names its facility panel and picture, its dialogs, its last shade and its milestone.
#pragma once

#include <string>

#include "game/tutorial/GuideStep.h"

namespace guide {

struct UpgradeMember {
    std::string panel;                 // the facility panel "Panel_…" of the upgrade screen
    std::string image;                 // its picture
    engine::Vec2 openOffset;           // the open step's dialog offset
    engine::Vec2 startOffset;          // the start step's dialog offset
    Dialog select;                     // the select step's dialog
    Dialog explain;                    // the explain step's dialog
    Step::Shade explainShade = Step::Shade::Blocker;
    int milestone = 0;                 // stored at the end (0 for none)
    bool firstOfAll = false;           // the walkthrough of level 3: its own finger and holes
    bool fullWidthOpen = false;        // the picture's target is the window-wide strip at its height
};

// The badge's name on the upgrade and finish-now buttons.
inline constexpr const char* kFreeBadge = "mian_fei";

// The steps menu, open, select, start, finish, done and explain of member (7 steps).
Script upgradeWalkthrough(const UpgradeMember& member);
// The same seven steps followed by the last one: the panel's start view, the milestone, the end.
Script upgradeGuide(const UpgradeMember& member);

}  // namespace guide
