/*
 * Builds the scripts that teach facility upgrades, all from one seven-step walk that an
 * UpgradeMember adapts to a facility. A step's tap only advances the guide: the press it stands
 * for is carried out by the effect of the following step, which calls the map's or the upgrade
 * panel's handler directly. Reordering or dropping a step therefore also moves or loses a press.
 * Effects return false when a widget or panel is missing or the upgrade did not take place. Guide
 * 10003 wraps the walk in its own opening and a level entry, while the others finish with a
 * closing step.
 */
#include "game/tutorial/UpgradeWalkthrough.h"

#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/Widget.h"
#include "game/restaurant/ShengJi.h"
#include "game/shell/NavigationHub.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/tutorial/GuideManage.h"
#include "game/tutorial/GuideRunner.h"
#include "game/tutorial/GuideScreens.h"
#include "game/tutorial/EntryWalkthrough.h"
#include "game/tutorial/MapGuides.h"
#include "game/tutorial/MapSteps.h"

namespace guide {
namespace {

using T = Text;
using Screen = Area::Screen;

constexpr const char* kUpgradesButton = "Button_menu_1";
constexpr const char* kUpgradeButton = "Button_djsj01";
constexpr const char* kFinishButton = "Button_djwc01";
constexpr const char* kPrice = "AtlasLabel_412";
constexpr const char* kBadgeImage = "shengji2/mf01.png";
constexpr float kBadgeLeft = 15;
const engine::Vec2 kMenuFinger(0.25f, 0);
const engine::Vec2 kPictureFinger(0.25f, 0.2f);
const engine::Vec2 kButtonFinger(0.5f, 0.4f);
const engine::Vec2 kLaterFinishFinger(0.5f, 0.3f);
const engine::Vec2 kDoneFinger(0.2f, 0.4f);

// The upgrade panel's handler for a widget of a facility panel, as a touch that ended.
Action pressUpgrade(const Area& at, void (ShengJi::*handler)(engine::Ref*, engine::ui::TouchEventType)) {
    // Panel and widget are looked up at press time, and the panel's real widget is passed as the
    // sender, so the handler sees the same sender as for a player's touch.
    return [at, handler](GuideManage& m) {
        ShengJi* panel = upgradePanel(m);
        engine::ui::Widget* w = findWidget(m, at);
        if (!panel || !w) return false;
        (panel->*handler)(w, engine::ui::TouchEventType::Ended);
        return true;
    };
}

// The "free" badge put on a button beside its price.
Action addBadge(const Area& button) {
    return [button](GuideManage& m) {
        engine::ui::Widget* w = findWidget(m, button);
        engine::ui::Widget* price = w ? findIn(w, kPrice) : nullptr;
        if (!w) return false;
        // Removing a badge of the same name first keeps a repeated call from stacking two on one
        // button.
        w->removeChildByName(kFreeBadge);
        engine::ui::ImageView* badge = engine::ui::ImageView::create(kBadgeImage);
        badge->setName(kFreeBadge);
        // The badge takes the price's height and sits 15 units to its left: a price at (60, 20)
        // puts it at (45, 20). With no price label it goes to the button's origin.
        badge->setPosition(price ? price->getPosition() - engine::Vec2(kBadgeLeft, 0) : engine::Vec2());
        w->addChild(badge);
        return true;
    };
}

// Succeeds even when the button or badge is gone, so it can be used where the badge may already
// have been removed.
Action dropBadge(const Area& button) {
    return [button](GuideManage& m) {
        if (engine::ui::Widget* w = findWidget(m, button)) w->removeChildByName(kFreeBadge);
        return true;
    };
}

// The upgrade panel opened by the map's button; false when it did not open.
bool openPanel(GuideManage& m) {
    // When the press fails the function leaves before holding touches, so input is not blocked for
    // a panel that was never asked to open.
    if (!pressMap(kUpgradesButton)(m)) return false;
    holdTouches(m);
    return upgradePanel(m) != nullptr;
}

// Fills only the fields that every facility sets; shade, milestone and the two flags keep their
// defaults until the caller changes them.
UpgradeMember member(const char* panel, const char* image, engine::Vec2 openOffset, engine::Vec2 startOffset,
                     Dialog select, Dialog explain) {
    UpgradeMember m;
    m.panel = panel;
    m.image = image;
    m.openOffset = openOffset;
    m.startOffset = startOffset;
    m.select = std::move(select);
    m.explain = std::move(explain);
    return m;
}

// Guide 10003: the newspaper, the walkthrough on the drinks, the panel's back button, then level
// 3 through its entry walkthrough.
Script guide10003() {
    UpgradeMember drinks = member("Panel_yinliao", "Image_tu", engine::Vec2(70, 0), engine::Vec2(0, 0),
                                  three(false, {T::Empty, T::Word1, T::Word2}), one(true, T::Word));
    // Must be set before the walk is built, since upgradeWalkthrough copies the member into its
    // steps.
    drinks.firstOfAll = true;
    Script script{tapAnywhere(one(true, T::Empty, 2))};
    // One opening step, seven walk steps and the back step make nine, after which the entry steps
    // of level 3 follow.
    const Script walk = upgradeWalkthrough(drinks);
    script.insert(script.end(), walk.begin(), walk.end());
    const Area back = on(Screen::Upgrade, "Button_fanhui");
    Step backStep = tapRaised(removed(), back, engine::Vec2(0.3f, 0.25f), raise(back));
    // The badge left on the upgrade button goes before the panel is left.
    backStep.effect = dropBadge(centredOn(Screen::Upgrade, kUpgradeButton, drinks.panel));
    script.push_back(backStep);
    Script entry = levelEntryWalkthrough(3, 7);
    // The first entry step carries out the press for the back step: the raised copy of the button
    // goes, then the panel's handler runs. This replaces whatever effect that step had and needs
    // the entry script to hold at least one step.
    entry[0].effect = all({dropRaised, pressUpgrade(back, &ShengJi::menuCallBack)});
    script.insert(script.end(), entry.begin(), entry.end());
    return script;
}

// The facility whose button this is (the upgrade button's tag is the facility id).
int facilityOf(GuideManage& m, const Area& button) {
    engine::ui::Widget* w = findWidget(m, button);
    return w ? w->getTag() : 0;
}

}  // namespace

Script upgradeWalkthrough(const UpgradeMember& member) {
    const Area picture = on(Screen::Upgrade, member.image, member.panel);
    const Area upgrade = centredOn(Screen::Upgrade, kUpgradeButton, member.panel);
    const Area finish = centredOn(Screen::Upgrade, kFinishButton, member.panel);

    const Area menuButton = on(Screen::Map, kUpgradesButton);
    Step menu = tapRaised(two(false, T::Word, T::Word1), menuButton, kMenuFinger, raise(menuButton));

    Area pictureTarget = on(Screen::Upgrade, member.image, member.panel, engine::Rect(0, 0, 0, 15));
    pictureTarget.fullWidth = member.fullWidthOpen;
    Step open = tapOn(two(false, T::Word, T::Word1, member.openOffset), pictureTarget, kPictureFinger);
    // The finger is anchored to the plain picture, because the adjusted or window-wide area would
    // shift the point it shows.
    open.finger.at = picture;
    // Normally only the picture itself takes the tap. With fullWidthOpen the target stays the wide
    // strip, as for guide 10007.
    if (!member.fullWidthOpen) open.target = picture;
    // Performs the menu step's press: the raised copy of the map button is cleared first, then the
    // panel opens.
    open.effect = all({dropRaised, openPanel});

    Step select = tapOn(member.select, upgrade, kButtonFinger);
    // Performs the press on the picture that the open step asked for.
    select.effect = pressUpgrade(picture, &ShengJi::imageCallBack);
    select.place = addBadge(upgrade);

    Step start = tapOn(two(false, T::Word, T::Word1, member.startOffset), finish,
                       member.firstOfAll ? kButtonFinger : kLaterFinishFinger);
    // Only the hole is adjusted; the finger and the tap target keep the plain area of the finish
    // button.
    start.hole.adjust = member.firstOfAll ? engine::Rect(0, -30, 0, 30) : engine::Rect(0, -20, 0, 50);
    start.effect = [member, upgrade](GuideManage& m) {
        // The first walkthrough leaves this badge in place, and guide10003 removes it in its back
        // step instead.
        if (!member.firstOfAll) dropBadge(upgrade)(m);
        if (!pressUpgrade(upgrade, &ShengJi::shengjiCallBack)(m)) return false;
        // Short of coins the panel offers coins instead: the walkthrough cannot go on.
        return Singleton<UserData>::getInstance()->getShengJiIndex(facilityOf(m, upgrade)) == 1;
    };
    start.place = addBadge(finish);

    // Performs the press on the finish button. No tap advances this step, so it succeeds only if a
    // result is pending, as otherwise the event it waits for would not come.
    Step finishing = waitFor([finish](GuideManage& m) {
        dropBadge(finish)(m);
        if (!pressUpgrade(finish, &ShengJi::shengjiCallBack)(m)) return false;
        // Short of diamonds the panel offers them instead: nothing would complete.
        const ShengJi* panel = upgradePanel(m);
        return panel && panel->isResultPending();
    });

    const Area doneButton = on(Screen::Upgrade, "Button_xzwc01", "Panel_sjxx01");
    // The press on this button is left to the explain step, so the result panel is still open
    // while the finger points at it.
    Step done;
    done.shade = Step::Shade::Blocker;
    done.finger = fingerAt(doneButton, kDoneFinger);
    done.advance = Step::Advance::Tap;
    done.target = doneButton;

    // The result panel closes through its own button (the click sound with it).
    Step explain = tapAnywhere(member.explain, member.explainShade);
    explain.effect = pressUpgrade(doneButton, &ShengJi::menuCallBack);
    explain.finger = fingerHidden();

    return {menu, open, select, start, finishing, done, explain};
}

Script upgradeGuide(const UpgradeMember& member) {
    Script script = upgradeWalkthrough(member);
    script.push_back(lastStep(
        [](GuideManage& m) {
            // Puts the upgrade screen back to its start view; without a hub this is skipped and
            // the click still sounds.
            if (NavigationHub* hub = NavigationHub::current()) hub->initShengJiPanel();
            return clickSound(m);
        },
        member.milestone));
    return script;
}

// Assigning by key replaces a script already stored under the same number.
void addUpgradeGuides(std::map<int, Script>& scripts) {
    const engine::Vec2 wide(180, 0);
    const engine::Vec2 wider(200, 0);
    scripts[10003] = guide10003();
    scripts[10004] = upgradeGuide(member("Panel_dcl", "Image_tu", wide, wide,
                                         three(false, {T::Empty, T::Word1, T::Word2}, 4, wide),
                                         three(true, {T::Word, T::Word1, T::Word2}, 4, wide)));
    scripts[10005] = upgradeGuide(member("Panel_yizi05", "Image_tu", engine::Vec2(70, 0), engine::Vec2(0, 0),
                                         two(false, T::Word, T::Word1), one(true, T::Word)));
    UpgradeMember belt = member("Panel_csd", "Image_tu_3", wider, wider, two(false, T::Empty, T::Word1, wider),
                                three(true, {T::Word, T::Word1, T::Word2}));
    // The belt differs in three optional fields: a full shade behind its explanation, milestone 19
    // at the end, and the window-wide tap strip for its picture.
    belt.explainShade = Step::Shade::Full;
    belt.milestone = 19;
    belt.fullWidthOpen = true;
    scripts[10007] = upgradeGuide(belt);
}

}  // namespace guide
