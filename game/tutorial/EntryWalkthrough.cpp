#include "game/tutorial/EntryWalkthrough.h"

#include "engine/core/NodeFinder.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/armature/Armature.h"
#include "game/level/PauseLayer.h"
#include "game/map/GameMenu.h"
#include "game/shell/LevelHub.h"
#include "game/shell/MusicManage.h"
#include "game/shell/UserData.h"
#include "game/tutorial/GuideLayer.h"
#include "game/tutorial/GuideManage.h"
#include "game/tutorial/GuideRunner.h"
#include "game/tutorial/GuideScreens.h"

namespace guide {
namespace {

constexpr const char* kStart = "Button_14_quding";
constexpr const char* kStartAnyway = "Button_4_kaishi";
constexpr const char* kFrontier = "frontier";
constexpr int kReminderPage = 4;
constexpr int kEntryStamina = 5;
const engine::Vec2 kMarkerFinger(0.5f, 0.42f);
const engine::Vec2 kStartFinger(0.2f, 0.4f);

// The map's animated frontier button, which the raised marker stands in for while it is up.
void showFrontier(GameMenu* map, bool shown) {
    if (engine::Node* frontier = map ? engine::findNodeByName(map, kFrontier) : nullptr) frontier->setVisible(shown);
}

// Raises a copy of the level's map marker over the marker itself (at its world position), hides
// the animated frontier button, points the finger at the copy and targets the copy's centred rect.
bool raiseMarker(GuideManage& m, int level, int copyZ) {
    GameMenu* map = m.getGameMenu();
    GuideLayer* overlay = m.getGuideLayer();
    engine::ui::Widget* marker =
        map ? engine::ui::seekWidgetByName(map, "Image_yigk1_" + std::to_string(level - 1)) : nullptr;
    if (!overlay || !marker) return false;
    overlay->removeChildByTag(GuideManage::kTagRaised);
    engine::ui::Widget* copy = marker->clone();
    copy->setVisible(true);
    copy->setTouchEnabled(false);
    if (engine::ui::Widget* inner = engine::ui::seekWidgetByName(copy, "Image_yigk01")) {
        inner->setVisible(true);
        inner->setTouchEnabled(false);
    }
    copy->setPosition(worldPosition(marker));
    overlay->addChild(copy, copyZ, GuideManage::kTagRaised);
    showFrontier(map, false);
    const engine::Rect target = worldRect(copy, true);
    if (engine::Armature* finger = m.getFinger()) {
        finger->setVisible(true);
        finger->setRotation(0);
        finger->setAnchorPoint(kMarkerFinger);
        finger->setPosition(worldPosition(copy));
    }
    overlay->setTouchNext();
    overlay->setTouchRect(target);
    return true;
}

bool openEntry(int level) {
    LevelHub* hub = LevelHub::current();
    if (!hub || !hub->getDialogHost()) return false;
    MusicManage::playAnJianEffect();
    Singleton<UserData>::getInstance()->setDangQianGuan(level);
    hub->toGameShuoMing(level);
    return true;
}

// The start button pressed: the level is entered. When the host shows its ingredient
// reminder instead, the walk goes on into the level from there (the level's own shortage
// guides teach restocking).
bool enter(GuideManage& m) {
    LevelHub* hub = LevelHub::current();
    auto* host = dynamic_cast<PauseLayer*>(hub ? hub->getDialogHost() : nullptr);
    engine::ui::Widget* start = findWidget(m, centred(kStart, Area::Screen::DialogHost));
    if (!host || !start) return false;
    MusicManage::playAnJianEffect();
    Singleton<UserData>::getInstance()->setTiLi(kEntryStamina);
    host->menuCallBack(start, engine::ui::TouchEventType::Ended);
    if (host->isVisible() && host->getIndex() == kReminderPage) {
        if (engine::ui::Widget* anyway = findIn(host->page(kReminderPage), kStartAnyway)) {
            host->menuCallBack(anyway, engine::ui::TouchEventType::Ended);
        }
    }
    return true;
}

}  // namespace

Script levelEntryWalkthrough(int level, int milestone, int copyZ) {
    Step marker;
    marker.shade = Step::Shade::Full;
    marker.place = [level, copyZ](GuideManage& m) { return raiseMarker(m, level, copyZ); };
    marker.advance = Step::Advance::Tap;

    Step entry;
    entry.shade = Step::Shade::Blocker;
    entry.place = [](GuideManage& m) {
        m.tuqi_texiao_remove();
        return true;
    };
    entry.finger = fingerHidden();
    // The copy goes, so the map's own frontier button stands again: whatever ends the walk
    // from here, the map can be used.
    entry.effect = [level](GuideManage& m) {
        showFrontier(m.getGameMenu(), true);
        return openEntry(level);
    };

    Step start;
    start.shade = Step::Shade::Blocker;
    start.finger.mode = Finger::Mode::Show;
    start.finger.at = Area{Area::Kind::Widget, Area::Screen::DialogHost, kStart, {}, ""};
    start.finger.anchor = kStartFinger;
    start.advance = Step::Advance::Tap;
    start.target = start.finger.at;

    Step go;
    go.advance = Step::Advance::End;
    go.effect = enter;
    go.milestone = milestone;
    return {marker, entry, start, go};
}

}  // namespace guide
