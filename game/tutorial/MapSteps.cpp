/*
 * Supplies the small actions and ready-made Step forms from which the map scripts are assembled.
 * An action reports success as a bool, and the ones that need a widget look it up when they run,
 * not when the script is built, so a script can be composed before its screens exist. The step
 * functions only fill in a Step, and callers may overwrite fields of the result afterwards.
 */
#include "game/tutorial/MapSteps.h"

#include "engine/ui/widgets/Widget.h"
#include "game/map/GameMenu.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NoticeHub.h"
#include "game/tutorial/GuideLayer.h"
#include "game/tutorial/GuideManage.h"
#include "game/tutorial/GuideRunner.h"

namespace guide {

bool clickSound(GuideManage&) {
    MusicManage::playAnJianEffect();
    return true;
}

Action all(std::vector<Action> actions) {
    return [actions = std::move(actions)](GuideManage& m) {
        for (const Action& a : actions) {
            // An empty action is skipped, not counted as a failure. Actions that ran before the
            // failing one are not undone, so their order matters; an empty list succeeds.
            if (a && !a(m)) return false;
        }
        return true;
    };
}

Action pressMap(const std::string& name) {
    return [name](GuideManage& m) {
        GameMenu* map = m.getGameMenu();
        engine::ui::Widget* button = findWidget(m, on(Area::Screen::Map, name));
        if (!map || !button) return false;
        map->buttonCallBack(button, engine::ui::TouchEventType::Ended);
        return true;
    };
}

bool holdTouches(GuideManage&) {
    // Without a hub nothing is held, yet the result is still true, so this cannot stop a chain
    // built with all().
    if (NoticeHub* hub = NoticeHub::current()) hub->toPingBi();
    return true;
}

Action raise(Area area, std::function<void(engine::ui::Widget*)> tweak) {
    return [area = std::move(area), tweak = std::move(tweak)](GuideManage& m) {
        engine::ui::Widget* w = findWidget(m, area);
        if (!w || !m.getGuideLayer()) return false;
        m.tuqi_widget(w);
        // tuqi_widget hands nothing back here, so the copy is fetched from the guide layer by its
        // tag; tweak therefore changes the copy and not the widget on the screen.
        auto* copy = dynamic_cast<engine::ui::Widget*>(m.getGuideLayer()->getChildByTag(GuideManage::kTagRaised));
        if (copy && tweak) tweak(copy);
        return copy != nullptr;
    };
}

bool dropRaised(GuideManage& m) {
    m.tuqi_texiao_remove();
    return true;
}

Step tapAnywhere(Dialog dialog, Step::Shade shade) {
    Step s;
    s.dialog = std::move(dialog);
    s.shade = shade;
    s.advance = Step::Advance::Tap;
    s.target = window();
    return s;
}

Step tapOn(Dialog dialog, const Area& at, engine::Vec2 anchor) {
    Step s;
    s.dialog = std::move(dialog);
    s.shade = Step::Shade::Hole;
    // One area serves as hole, finger position and tap target; a caller that needs them to differ
    // changes the single field afterwards.
    s.hole = at;
    s.finger = fingerAt(at, anchor);
    s.advance = Step::Advance::Tap;
    s.target = at;
    return s;
}

Step tapRaised(Dialog dialog, const Area& at, engine::Vec2 anchor, Action raising, float rotation) {
    Step s;
    s.dialog = std::move(dialog);
    s.shade = Step::Shade::Full;
    s.place = std::move(raising);
    s.finger = fingerAt(at, anchor, rotation);
    s.advance = Step::Advance::Tap;
    s.target = at;
    return s;
}

Step waitFor(Action effect) {
    Step s;
    s.dialog = removed();
    s.shade = Step::Shade::Blocker;
    s.place = dropRaised;
    s.finger = fingerHidden();
    s.effect = std::move(effect);
    return s;
}

Step lastStep(Action effect, int milestone) {
    Step s;
    s.dialog = removed();
    s.advance = Step::Advance::End;
    s.effect = std::move(effect);
    s.milestone = milestone;
    return s;
}

}  // namespace guide
