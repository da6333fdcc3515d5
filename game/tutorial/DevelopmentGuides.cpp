// The chest and decoration guide of frontier level 10 and the friend-visit guide of level 20.
#include <vector>

#include "engine/core/Layer.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/widgets/Widget.h"
#include "game/restaurant/ShengJi.h"
#include "game/restaurant/ZhuangShiLayer.h"
#include "game/social/HaoYouLayer.h"
#include "game/storage/BaoXiang.h"
#include "game/tutorial/GuideLayer.h"
#include "game/tutorial/GuideManage.h"
#include "game/tutorial/GuideRunner.h"
#include "game/tutorial/GuideScreens.h"
#include "game/tutorial/MapGuides.h"
#include "game/tutorial/MapSteps.h"

namespace guide {
namespace {

using T = Text;
using Screen = Area::Screen;
using engine::ui::TouchEventType;
using engine::ui::Widget;

// Tag of the one decoration cell that the level 10 guide points at and then equips.
constexpr int kDecorationCell = 2001;
constexpr float kPointBack = 180;

// The chest screen's handler for one of its widgets; false without the screen or the widget.
Action pressChests(const std::string& name) {
    // The name is copied into the action, and the screen and widget are looked up when the action
    // runs. A script can therefore name buttons of a screen that does not stand yet when the
    // script is built.
    return [name](GuideManage& m) {
        BaoXiang* screen = chests(m);
        Widget* w = findWidget(m, on(Screen::Chests, name));
        if (!screen || !w) return false;
        screen->menuCallBack(w, TouchEventType::Ended);
        return true;
    };
}

// Whether the overlay passes touches to the screens below it.
Action passTouches(bool pass) {
    return [pass](GuideManage& m) {
        // Passing touches on means switching the overlay's own touch off, hence the negation.
        // Without an overlay there is nothing to switch and the action still reports true.
        if (GuideLayer* overlay = m.getGuideLayer()) overlay->setTouchEnabled(!pass);
        return true;
    };
}

// The child of root tagged tag, searched through the whole tree (null when none).
Widget* tagged(engine::Node* root, int tag) {
    // A null root is accepted, so callers can hand over a widget lookup unchecked. The root itself
    // is not tested, only what lies below it.
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
        auto* w = dynamic_cast<Widget*>(child);
        // Depth first: a child is tested before its own descendants, and the first match wins. A
        // hidden widget with the right tag is passed over, but the search still goes on inside it.
        if (w && w->getTag() == tag && w->isVisible()) return w;
        if (Widget* found = tagged(child, tag)) return found;
    }
    return nullptr;
}

// The decoration list's cell of the decoration the guide drew.
Widget* decorationCell(const GuideManage& m) {
    const int drawn = m.getZhuangShiID();
    return tagged(findWidget(m, on(Screen::Decorations, "ScrollView_ckzsg01")), drawn > 0 ? drawn : kDecorationCell);
}

// Remembers the decoration the chest screen drew, whose slot the guide decorates.
bool rememberDrawn(GuideManage& m) {
    BaoXiang* screen = chests(m);
    if (!screen) return false;
    m.setZhuangShiID(screen->drawnZhuangShi());
    return true;
}

// The first friend's cell: the player's own entry in the list is never one.
Widget* firstFriend(const GuideManage& m) {
    const HaoYouLayer* screen = friendsScreen(m);
    return screen ? screen->firstFriendCell() : nullptr;
}

// The shade with its hole and the finger at a rectangle; a tap in target advances.
void pointAt(GuideManage& m, const engine::Rect& hole, const engine::Rect& target, engine::Vec2 at,
             engine::Vec2 anchor) {
    m.addGuideShade(hole, target);
    // The finger is shared by the steps and an earlier one may have hidden or turned it, so
    // visibility, rotation and anchor are all set again.
    if (engine::Armature* finger = m.getFinger()) {
        finger->setVisible(true);
        finger->setRotation(0);
        finger->setAnchorPoint(anchor);
        finger->setPosition(at);
    }
    m.getGuideLayer()->setTouchNext();
}

// For targets whose rectangle is known only while the guide runs: place does the pointing, so
// neither a finger nor a target area is filled in here. The caller can still change the returned
// step, as the friend guide does with the shade.
Step tapOnPlaced(Dialog dialog, Action place) {
    Step s;
    s.dialog = std::move(dialog);
    s.shade = Step::Shade::Full;
    s.advance = Step::Advance::Tap;
    s.place = std::move(place);
    return s;
}

Script guide10010() {
    const Area chestButton = on(Screen::Map, "Button_cdbx01");
    const Area decorations = on(Screen::Chests, "Button_bxc02");
    const Area once = on(Screen::Chests, "Button_kaiyici");
    const Area close = on(Screen::Chests, "Button_guanbi");
    const Area menuButton = on(Screen::Map, "Button_menu_1");
    // The facility whose slot the drawn decoration fits.
    const Area shopPicture = on(Screen::Upgrade, "Image_301", "Panel_{slot}", engine::Rect(0, -20, 0, 0));
    const Area decorate = centredOn(Screen::Upgrade, "Button_hz01", "Panel_{slot}");

    Step openChests = tapRaised(two(false, T::Word, T::Word1, engine::Vec2(-150, 0)), decorations,
                                engine::Vec2(0.1f, 0.15f), raise(decorations));
    openChests.effect = all({pressMap("Button_cdbx01"), holdTouches,
                             [](GuideManage& m) { return chests(m) != nullptr; }});
    Step showOnce = tapRaised(two(false, T::Empty, T::Word1, engine::Vec2(100, 0)), once, engine::Vec2(0.2f, 0.2f),
                              raise(once));
    showOnce.effect = pressChests("Button_bxc02");
    // The chest is opened and the player taps its prize: the overlay lets those touches through.
    Step draw = waitFor(all({passTouches(true), pressChests("Button_kaiyici")}));
    Step claimButton;
    claimButton.shade = Step::Shade::Blocker;
    claimButton.effect = passTouches(false);
    claimButton.finger = fingerAt(on(Screen::Chests, "Button_dclingqu"), engine::Vec2(0.3f, 0.4f));
    claimButton.advance = Step::Advance::Tap;
    claimButton.target = on(Screen::Chests, "Button_dclingqu");
    Step claim = waitFor(all({rememberDrawn, pressChests("Button_dclingqu")}));
    claim.dialog = Dialog{};
    Step closeChests = tapRaised(removed(), close, engine::Vec2(0.6f, 0.45f), raise(close), kPointBack);
    closeChests.effect = clickSound;
    Step upgrades = tapRaised(two(false, T::Word, T::Word1), menuButton, engine::Vec2(0.25f, 0), raise(menuButton));
    // The first press closes the chest's result panel, the second the chest screen, if it stands.
    upgrades.effect = all({pressChests("Button_guanbi"), [](GuideManage& m) {
                               if (chests(m)) pressChests("Button_guanbi")(m);
                               return true;
                           }});
    Step shop = tapOn(two(false, T::Empty, T::Word1, engine::Vec2(-150, 0)), shopPicture, engine::Vec2(0.35f, 0.4f));
    shop.finger.at.adjust = {};
    shop.effect = all({clickSound, dropRaised, pressMap("Button_menu_1"), holdTouches,
                       [](GuideManage& m) { return upgradePanel(m) != nullptr; }});
    Step hz = tapOn(three(false, {T::Empty, T::Word1, T::Empty}, 4, engine::Vec2(0, -30)), decorate,
                    engine::Vec2(0.5f, 0.4f));
    hz.effect = [shopPicture](GuideManage& m) {
        ShengJi* panel = upgradePanel(m);
        Widget* picture = findWidget(m, shopPicture);
        if (!panel || !picture) return false;
        panel->imageCallBack(picture, TouchEventType::Ended);
        return true;
    };
    // The cell's rectangles stand where the cell stands within its list.
    Step cell = tapOnPlaced(three(false, {T::Empty, T::Word1, T::Word2}, 4, engine::Vec2(220, 0)), [](GuideManage& m) {
        Widget* c = decorationCell(m);
        if (!c) return false;
        const engine::Vec2 p = c->getPosition();
        const engine::Size size = c->getContentSize();
        pointAt(m, engine::Rect(p.x + 15, p.y - 40, size.width, size.height + 15),
                engine::Rect(p.x + 15, p.y - 40, size.width, size.height), p, engine::Vec2(0.1f, 0.5f));
        return true;
    });
    cell.effect = [decorate](GuideManage& m) {
        ShengJi* panel = upgradePanel(m);
        Widget* button = findWidget(m, decorate);
        if (!panel || !button) return false;
        panel->shengjiCallBack(button, TouchEventType::Ended);
        return true;
    };
    Step equip = tapAnywhere(two(true, T::Word, T::Empty));
    equip.finger = fingerHidden();
    equip.effect = [](GuideManage& m) {
        ZhuangShiLayer* list = decorationList(m);
        Widget* c = decorationCell(m);
        Widget* box = c ? findIn(c, "CheckBox_zszb01") : nullptr;
        ShengJi* panel = upgradePanel(m);
        if (!list || !box || !panel) return false;
        list->zhuangbeiCallBack2(box, TouchEventType::Ended);
        panel->init_jiemian();
        list->removeFromParent();
        return clickSound(m);
    };
    return {tapRaised(two(false, T::Word, T::Word1), chestButton, engine::Vec2(0.35f, 0.2f), raise(chestButton)),
            openChests,
            showOnce,
            draw,
            claimButton,
            claim,
            tapAnywhere(two(true, T::Word, T::Empty)),
            closeChests,
            upgrades,
            shop,
            hz,
            cell,
            equip,
            lastStep()};
}

Script guide10020() {
    const Area friendsButton = on(Screen::Map, "Button_menu_3");
    const Area steal = on(Screen::Visit, "Button_qd");
    Step open = waitFor(all({clickSound, pressMap("Button_menu_3"),
                             [](GuideManage& m) { return friendsScreen(m) != nullptr; }}));
    Step explain = tapAnywhere(three(true, {T::Word, T::Empty, T::Empty}));
    explain.effect = clickSound;
    // Without friends the guide ends here; with them the first friend's cell is pointed at.
    Step pick = tapOnPlaced(three(false, {T::Empty, T::Word1, T::Empty}), [](GuideManage& m) {
        Widget* c = firstFriend(m);
        if (!c) return false;
        const engine::Rect r = worldRect(c, false);
        pointAt(m, r, r, r.origin, engine::Vec2(0, 0.2f));
        return true;
    });
    pick.shade = Step::Shade::Keep;
    pick.effect = [](GuideManage& m) {
        clickSound(m);
        if (!m.hasFriends()) finishGuide(m);
        return true;
    };
    Step visit = tapRaised(three(false, {T::Word, T::Word1, T::Empty}), steal, engine::Vec2(0.35f, 0.15f),
                           raise(steal, [](Widget* copy) {
                               if (Widget* mark = findIn(copy, "Image_tc01")) mark->setVisible(true);
                               if (Widget* countdown = findIn(copy, "Label_tcdjs")) countdown->setVisible(false);
                           }));
    visit.effect = [](GuideManage& m) {
        HaoYouLayer* screen = friendsScreen(m);
        Widget* c = firstFriend(m);
        if (!screen || !c) return false;
        clickSound(m);
        screen->haoyouCellCallBack(c, TouchEventType::Ended);
        return true;
    };
    // The steal of the visit, made by the visit's own button with one steal added first, so that
    // it is made even when none was left.
    Step stealing = lastStep([steal](GuideManage& m) {
        auto* panel = dynamic_cast<ShengJi*>(screenRoot(m, Screen::Visit));
        Widget* button = findWidget(m, steal);
        if (!panel || !button) return false;
        panel->setStealsLeft(panel->getStealsLeft() + 1);
        panel->menuCallBack(button, TouchEventType::Ended);
        return true;
    });
    return {tapRaised(two(false, T::Word, T::Word1), friendsButton, engine::Vec2(0.35f, 0.15f), raise(friendsButton)),
            open,
            explain,
            pick,
            visit,
            stealing};
}

}  // namespace

// Assignment by key replaces a script already registered under the same number.
void addDevelopmentGuides(std::map<int, Script>& scripts) {
    scripts[10010] = guide10010();
    scripts[10020] = guide10020();
}

}  // namespace guide
