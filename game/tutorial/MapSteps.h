// Building blocks of the map guides: the common step forms (a tap anywhere, a tap on a widget, a
// wait for a screen's event, the last step) and the effects and raisings they combine (a map
// button pressed, a widget's copy raised over the shade, the hub's touches held for a second).
#pragma once

#include <functional>

#include "game/tutorial/GuideStep.h"

namespace engine::ui {
class Widget;
}

namespace guide {

using Action = std::function<bool(GuideManage&)>;

// The click sound (always succeeds).
bool clickSound(GuideManage&);
// Runs the actions in order; false at the first that fails.
Action all(std::vector<Action> actions);
// The map's handler runs for its heads-up button name, as a touch that ended.
Action pressMap(const std::string& name);
// The hub swallows touches for a second.
bool holdTouches(GuideManage&);
// A copy of the widget at area raised over the shade (tag 123), visible and not touchable;
// tweak adjusts the copy. False when the widget is missing.
Action raise(Area area, std::function<void(engine::ui::Widget*)> tweak = {});
// The raised copy of tag 123 removed.
bool dropRaised(GuideManage& m);

// A dialog over a shade; a tap anywhere advances.
Step tapAnywhere(Dialog dialog, Step::Shade shade = Step::Shade::Full);
// A dialog, a hole and the finger at area; a tap on it advances.
Step tapOn(Dialog dialog, const Area& at, engine::Vec2 anchor);
// A dialog over a full shade with the finger at area; a tap on area advances (a raised copy
// stands there).
Step tapRaised(Dialog dialog, const Area& at, engine::Vec2 anchor, Action raising, float rotation = 0);
// The dialog removed under a blocker, the finger hidden, effect run; a screen's event advances.
Step waitFor(Action effect);
// The last step: dialog and overlay removed, effect run, milestone stored, the guide cleared.
Step lastStep(Action effect = clickSound, int milestone = 0);

}  // namespace guide
