#include "game/tutorial/MapGuides.h"

#include <string>

#include "engine/ui/widgets/Widget.h"
#include "game/shell/NavigationHub.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/storage/ZhuangYuanLayer.h"
#include "game/tutorial/EntryWalkthrough.h"
#include "game/tutorial/GuideManage.h"
#include "game/tutorial/GuideRunner.h"
#include "game/tutorial/GuideScreens.h"
#include "game/tutorial/MapSteps.h"

namespace guide {
namespace {

using T = Text;
using Screen = Area::Screen;

constexpr const char* kManorButton = "Button_sc011";
constexpr const char* kManorFrame = "Image_shjouji01";
constexpr const char* kManorUpgrades = "Panel_86";
const engine::Vec2 kManorFinger(0.35f, 0.1f);
const engine::Vec2 kInManorFinger(0.2f, 0.25f);
const engine::Vec2 kCloseFinger(0.6f, 0.45f);
constexpr float kPointBack = 180;

Dialog twoPlain(engine::Vec2 offset = {}) { return two(false, T::Word, T::Word1, offset); }

// The manor's handler for one of its widgets, as a touch that ended; false without it.
Action pressManor(const Area& at, bool upgradePanel) {
    return [at, upgradePanel](GuideManage& m) {
        ZhuangYuanLayer* screen = manor(m);
        engine::ui::Widget* w = findWidget(m, at);
        if (!screen || !w) return false;
        if (upgradePanel) {
            screen->menuCallBack2(w, engine::ui::TouchEventType::Ended);
        } else {
            screen->menuCallBack(w, engine::ui::TouchEventType::Ended);
        }
        return true;
    };
}

bool showManorUpgrades(GuideManage& m) {
    engine::ui::Widget* panel = findWidget(m, on(Screen::Manor, kManorUpgrades));
    if (!panel) return false;
    panel->setVisible(true);
    return true;
}

// The manor button raised (its picture not touchable), pointed at; a tap on it, made 50 taller,
// advances.
Step manorButton() {
    Step s = tapRaised(twoPlain(), on(Screen::Map, kManorButton, "", engine::Rect(0, 0, 0, 50)), kManorFinger,
                       raise(on(Screen::Map, kManorButton), [](engine::ui::Widget* copy) {
                           if (engine::ui::Widget* picture = findIn(copy, "Image_sc011")) picture->setTouchEnabled(false);
                       }));
    s.finger.at.adjust = {};
    return s;
}

// The manor opens (the map asks for its fields first); the manor reports when it has opened.
Step openManor() { return waitFor(all({clickSound, pressMap(kManorButton), holdTouches})); }

// One of the manor's two upgrades pointed at in its panel (the upgrade panel shown first).
Step manorUpgradeSpot(engine::Vec2 offset, const char* panel) {
    Step s = tapOn(twoPlain(offset), on(Screen::Manor, "Image_306", panel), kInManorFinger);
    s.effect = all({clickSound, showManorUpgrades});
    return s;
}

// The manor's upgrade requested; the manor reports its answer, whatever it is.
Step manorUpgrade(const char* button) {
    return waitFor(all({clickSound, pressManor(on(Screen::Manor, button, kManorUpgrades), true)}));
}

Script mapGuide1() {
    Script script{tapAnywhere(two(true, T::Word, T::Word1))};
    Script entry = levelEntryWalkthrough(1, 1, 13);
    entry[0].dialog = twoPlain(engine::Vec2(50, 0));
    entry[1].dialog = removed();
    entry[2].dialog = twoPlain();
    entry[3].dialog = removed();
    script.insert(script.end(), entry.begin(), entry.end());
    return script;
}

Script mapGuide2() {
    Step harvest = waitFor(all({clickSound, pressManor(on(Screen::Manor, "Button_sjsj02"), false)}));
    Step said = tapAnywhere(two(true, T::Word, T::Word1), Step::Shade::Blocker);
    said.effect = clickSound;
    const Area close = on(Screen::Manor, "Button_guanbi", kManorFrame);
    Step closing = tapRaised(removed(), close, kCloseFinger, raise(close), kPointBack);
    closing.effect = clickSound;
    Script script{manorButton(),
                  openManor(),
                  tapOn(three(false, {T::Empty, T::Word1, T::Word2}), on(Screen::Manor, "Button_sjsj02"), kInManorFinger),
                  harvest,
                  said,
                  closing};
    Script entry = levelEntryWalkthrough(2, 4);
    // The manor leaves the hub before the walk to level 2 begins.
    entry[0].effect = all({clickSound, dropRaised, [](GuideManage& m) {
                               if (ZhuangYuanLayer* screen = manor(m)) screen->removeFromParent();
                               if (NavigationHub* hub = NavigationHub::current()) hub->forgetZhuangYuan();
                               return true;
                           }});
    script.insert(script.end(), entry.begin(), entry.end());
    return script;
}

Script mapGuide6() {
    Step opener = tapOn(two(false, T::Empty, T::Word1), on(Screen::Manor, "Button_sjsj01"), kInManorFinger);
    return {manorButton(),
            openManor(),
            opener,
            manorUpgradeSpot(engine::Vec2(200, 0), "Panel_scsj01"),
            manorUpgrade("Button_scshengji"),
            manorUpgradeSpot(engine::Vec2(-200, 0), "Panel_scsj02"),
            manorUpgrade("Button_sdshengji"),
            lastStep({})};
}

// The popup guides of the entry pages of levels 15 and 22: they wait for the page, explain it,
// point at its target panel and mark themselves done.
Script popupGuide(int id, Text second) {
    Step wait;
    wait.shade = Step::Shade::Blocker;
    Step say = tapAnywhere(two(true, T::Word, second), Step::Shade::Blocker);
    Step point = tapAnywhere(two(true, T::Word, second, engine::Vec2(200, 100)), Step::Shade::Hole);
    point.hole = on(Screen::DialogHost, "Image_gamb03", "Panel_kstj02", engine::Rect(0, -50, 170, 130));
    point.effect = clickSound;
    Step done = lastStep([id](GuideManage& m) {
        Singleton<UserData>::getInstance()->setGuideDone(id);
        return clickSound(m);
    });
    return {wait, say, point, done};
}

}  // namespace

void addMapGuides(std::map<int, Script>& scripts) {
    scripts[10001] = mapGuide1();
    scripts[10002] = mapGuide2();
    scripts[10006] = mapGuide6();
    scripts[1015] = popupGuide(1015, T::Word1);
    scripts[1022] = popupGuide(1022, T::Empty);
}

}  // namespace guide
