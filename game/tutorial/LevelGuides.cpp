/*
 * Builds the in-level tutorial scripts as tables of steps and stores them by guide id in
 * addLevelGuides. Small builders such as tapOn, tapCook and ending fill in the common step shapes,
 * and with attaches an effect to one of them. A step's effect answers the tap that ended the step
 * before it, so an ingredient pointed at in one row goes onto the board in the next. Effects find
 * the level through the manager and the dialog host through LevelHub::current() at the moment they
 * run, and return false when a screen or widget they need is absent.
 */
#include "game/tutorial/LevelGuides.h"

#include "engine/ui/WidgetFinder.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/level/GameLayer.h"
#include "game/shell/LevelHub.h"
#include "game/shell/MusicManage.h"
#include "game/shell/UserData.h"
#include "game/tutorial/GuideManage.h"

namespace guide {
namespace {

using Shade = Step::Shade;
using Advance = Step::Advance;
using Raise = Step::Raise;
using T = Text;

const engine::Vec2 kSideOffset(150, 0);
const engine::Vec2 kIngredientFinger(0.37f, 0.35f);
const engine::Vec2 kCookFinger(0.22f, 0.35f);
// The cook button's target: 8 further left, 16 wider and 120 taller than the button.
const engine::Rect kCookTarget(-8, 0, 16, 120);
// The placeholder is filled in when the widget is looked up, not here: seat 3 gives
// "Image_23_3_2".
constexpr const char* kSeat = "Image_23_{seat}_2";
constexpr const char* kCook = "CheckBox_anniu_1";
// Seconds until the next customer while guide 1 cooks its pot.
constexpr float kGuideOneSpawn = 20;
// Restock that guide 1003 grants.
constexpr int kGiftDiamonds = 3;
constexpr int kGiftUnits = 10;
constexpr float kSparkleScale = 0.7f;
constexpr int kSparkleZ = 5;

GameLayer* level(const GuideManage& m) { return m.getGameLayer(); }

// Presses a level widget as a touch that ended; false without the screen or the widget.
bool press(const GuideManage& m, const std::string& name) {
    GameLayer* screen = level(m);
    engine::ui::Widget* button = screen ? screen->getKuang(name) : nullptr;
    if (!button) return false;
    // The level's own handler is called directly, and true means only that it was called, not that
    // it accepted the press.
    screen->buttonCallBack(button, engine::ui::TouchEventType::Ended);
    return true;
}

// An ingredient goes onto the board with its sound (answers the tap of the step before).
std::function<bool(GuideManage&)> board(int ingredient) {
    // The ingredient is captured by value because the function is kept in the step and runs long
    // after board has returned.
    return [ingredient](GuideManage& m) {
        GameLayer* screen = level(m);
        if (!screen) return false;
        screen->selectAnBanShiCai(ingredient);
        MusicManage::playEffect("shicai");
        return true;
    };
}

bool click(GuideManage&) {
    MusicManage::playAnJianEffect();
    return true;
}

// The cook check box is selected and its handler runs: the pot on the board cooks.
bool cook(GuideManage& m) {
    GameLayer* screen = level(m);
    auto* box = screen ? dynamic_cast<engine::ui::CheckBox*>(screen->getKuang(kCook)) : nullptr;
    if (!box) return false;
    // The handler is called directly, without a touch on the box, so the selected state has to be
    // set by hand first.
    box->setSelected(true);
    screen->buttonCallBack(box, engine::ui::TouchEventType::Ended);
    return true;
}

// One more of in-level item n, then its button's handler uses it.
std::function<bool(GuideManage&)> useGrantedItem(int n) {
    return [n](GuideManage& m) {
        GameLayer* screen = level(m);
        if (!screen) return false;
        Singleton<UserData>::getInstance()->setGameDaoJuNum(n, 1);
        screen->setDaoJuHuiBu(n);
        // The item number follows a fixed zero, so 1 presses "Button_daoju01" and 4 presses
        // "Button_daoju04".
        return press(m, "Button_daoju0" + std::to_string(n));
    };
}

Step tapAnywhere(Dialog dialog, Shade shade = Shade::Full, Area hole = {}) {
    Step s;
    s.dialog = std::move(dialog);
    s.shade = shade;
    s.hole = std::move(hole);
    s.advance = Advance::Tap;
    // The target is the whole window even when the shade has a hole: the hole only shows what the
    // text is about, and a tap outside it advances too.
    s.target = window();
    return s;
}

// A hole and the finger at a level widget; a tap on it advances.
Step tapOn(Dialog dialog, const std::string& name, engine::Vec2 anchor = kIngredientFinger) {
    Step s;
    s.dialog = std::move(dialog);
    s.shade = Shade::Hole;
    s.hole = widget(name);
    s.finger = fingerAt(name, anchor);
    s.advance = Advance::Tap;
    // Hole and target are separate areas that start out equal; a caller that changes one
    // afterwards leaves the other at the plain widget.
    s.target = widget(name);
    return s;
}

// The cook button and board raised over a full shade; a tap on the widened button advances.
Step tapCook(Dialog dialog) {
    Step s;
    s.dialog = std::move(dialog);
    s.shade = Shade::Full;
    s.raise = Raise::CookAndBoard;
    s.finger = fingerAt(kCook, kCookFinger);
    s.advance = Advance::Tap;
    // Only the tap area grows. A button spanning x 100 to 180 gets a target from 92 to 188, 8 more
    // on each side, while the extra 120 of height all lies above it because y does not move.
    s.target = widened(kCook, kCookTarget);
    return s;
}

// Both arguments are optional: without an effect the step only tidies up, and milestone 0 stores
// no progress. A script whose last tap still needs an answer passes it here, as guide 2 does with
// cook.
Step ending(std::function<bool(GuideManage&)> effect = {}, int milestone = 0) {
    Step s;
    s.dialog = removed();
    s.raise = Raise::RemoveAll;
    s.advance = Advance::End;
    s.effect = std::move(effect);
    s.milestone = milestone;
    return s;
}

// Takes the step by value and returns it, so an effect can be attached inside a table row. It
// replaces an effect already set rather than running both.
template <class Step>
Step with(Step s, std::function<bool(GuideManage&)> effect) {
    s.effect = std::move(effect);
    return s;
}

Dialog twoPlain() { return two(false, T::Word, T::Word1); }

Script guide1() {
    // The advance stays at its default, Event, so no tap moves this step on; it waits until the
    // game reports to the manager.
    Step waitCooked;
    waitCooked.dialog = one(false, T::Word);
    waitCooked.raise = Raise::RemoveAll;
    waitCooked.finger = fingerHidden();
    waitCooked.shade = Shade::Blocker;
    waitCooked.effect = cook;
    // The pot needs the level's time to run in order to cook, so this step must not hold the
    // pause.
    waitCooked.releasePause = true;
    // Overwrites the interval of 20 set when the cook button was pointed at; without this the
    // slower spawning would outlast the guide.
    Step last = ending([](GuideManage& m) {
        if (GameLayer* screen = level(m)) screen->setSpawnInterval(0);
        return level(m) != nullptr;
    });
    last.keepActive = true;
    // In the row for "Image_shijian_kuang" the deltas -18 and 18 cancel on the right: the left
    // edge moves out by 18 and the right edge stays.
    return {
        tapAnywhere(three(true, {T::Empty, T::Word1, T::Word2}, 4, kSideOffset), Shade::Hole, widget(kSeat)),
        with(tapOn(twoPlain(), "Button_shicai_2"), click),
        with(tapOn(twoPlain(), "Button_shicai_8"), board(2)),
        with(tapCook(twoPlain()),
             [](GuideManage& m) {
                 // board(8) makes the function and the second pair of parentheses runs it at once.
                 // Its success proves the level exists, which is why the next line uses level(m)
                 // without a check.
                 if (!board(8)(m)) return false;
                 level(m)->setSpawnInterval(kGuideOneSpawn);
                 return true;
             }),
        waitCooked,
        tapAnywhere(three(true, {T::Word, T::Word1, T::Word2}), Shade::Hole,
                    widened("Image_shijian_kuang", engine::Rect(-18, 0, 18, 0))),
        last,
    };
}

// Ingredients 2, 4 and 8 are each tapped in one row and placed by the effect of the next, so
// inserting or reordering rows means moving the board calls with them. The tap on the cook button
// is answered by the ending.
Script guide2() {
    return {
        tapAnywhere(two(true, T::Word, T::Word1, kSideOffset), Shade::Hole, widget(kSeat)),
        tapAnywhere(character(true, "tangseng01", {T::Word, T::Empty, T::Empty})),
        tapAnywhere(one(true, T::Word)),
        tapOn(twoPlain(), "Button_shicai_2"),
        with(tapOn(twoPlain(), "Button_shicai_4"), board(2)),
        with(tapOn(twoPlain(), "Button_shicai_8"), board(4)),
        with(tapCook(twoPlain()), board(8)),
        ending(cook, 5),
    };
}

Script guide3() {
    Step drink;
    drink.dialog = removed();
    drink.finger = fingerHidden();
    drink.shade = Shade::Blocker;
    // Answers the tap on "Image_113", though the widget pressed is a different one,
    // "Button_anniu_7".
    drink.effect = [](GuideManage& m) {
        MusicManage::playAnJianEffect();
        return press(m, "Button_anniu_7");
    };
    // The level runs on behind the blocker until an event advances the guide.
    drink.releasePause = true;
    Step tapDrink = tapOn(twoPlain(), "Image_113", engine::Vec2(0.25f, 0.2f));
    // Only the hole is 15 taller; the finger and the tap target keep the plain widget.
    tapDrink.hole = widened("Image_113", engine::Rect(0, 0, 0, 15));
    // The empty first step leaves dialog, shade and finger as they are and waits for an event
    // before the first text appears.
    return {
        Step{},
        tapAnywhere(three(true, {T::Word, T::Word1, T::Word2}, 4, kSideOffset), Shade::Hole, widget(kSeat)),
        tapAnywhere(character(true, "chengguan02", {T::Word, T::Empty, T::Empty})),
        tapDrink,
        drink,
        with(tapAnywhere(character(true, "chengguan01", {T::Word, T::Empty, T::Empty})), click),
        with(tapAnywhere(one(true, T::Word)), click),
        tapOn(twoPlain(), "Button_shicai_2"),
        with(tapOn(twoPlain(), "Button_shicai_3"), board(2)),
        with(tapOn(twoPlain(), "Button_shicai_11"), board(3)),
        with(tapCook(twoPlain()), board(11)),
        ending(cook, 8),
    };
}

Script guide5() {
    return {
        tapAnywhere(one(true, T::Word), Shade::Hole, widget(kSeat)),
        tapAnywhere(character(true, "daweiwang0_01", {T::Word, T::Word1, T::Empty})),
        tapAnywhere(three(true, {T::Word, T::Word1, T::Word2})),
        ending(
            [](GuideManage& m) {
                GameLayer* screen = level(m);
                if (screen) screen->shoushitishi(false);
                return screen != nullptr;
            },
            14),
    };
}

Script guide7() {
    Step useItem;
    useItem.dialog = removed();
    useItem.finger = fingerHidden();
    useItem.shade = Shade::Blocker;
    // Neither a tap nor an event is needed here: the step moves on by itself after kOnceSeconds,
    // giving the used item time to show.
    useItem.advance = Advance::Timer;
    useItem.timer = GuideManage::kOnceSeconds;
    useItem.effect = useGrantedItem(1);
    return {
        tapAnywhere(one(true, T::Word)),
        tapOn(twoPlain(), "Button_daoju01"),
        useItem,
        tapAnywhere(one(true, T::Word)),
        ending([](GuideManage& m) {
            GameLayer* screen = level(m);
            if (screen) screen->setInstantCoins(0);
            return screen != nullptr;
        }),
    };
}

Script guide1002() {
    Step offer;
    // No tap target is set and the advance stays Event, so tapping the shade does nothing; the
    // guide goes on when an event arrives, and the ending then plays the click.
    offer.dialog = one(false, T::Word, 5);
    offer.shade = Shade::Full;
    return {offer, ending(click)};
}

// The dialog host's restock buttons: the free one in place of the paid and close buttons.
bool showFreeRestock(bool free) {
    LevelHub* hub = LevelHub::current();
    MenuLayer* host = hub ? hub->getDialogHost() : nullptr;
    if (!host) return false;
    // The two loops of visibility are opposite: free hides these buttons and shows the gift below,
    // and a second call with false restores them.
    for (const char* name : {"Button_19_quding", "Button_19_guanbi"}) {
        engine::ui::Widget* button = engine::ui::seekWidgetByName(host, name);
        if (!button) return false;
        button->setVisible(!free);
    }
    engine::ui::Widget* gift = engine::ui::seekWidgetByName(host, "Button_19_fianfei");
    if (!gift) return false;
    gift->setVisible(free);
    return true;
}

bool openFreeRestock(GuideManage& m) {
    MusicManage::playAnJianEffect();
    LevelHub* hub = LevelHub::current();
    // The buttons are switched before the restock dialog is filled for the ingredient; without a
    // dialog host nothing is opened.
    if (!hub || !showFreeRestock(true)) return false;
    hub->toShiCaiBuZu(m.getShiCaiID(), Singleton<UserData>::getInstance()->getChuJuLevel(9) + 6);
    return true;
}

bool grantRestock(GuideManage& m) {
    MusicManage::playAnJianEffect();
    GameLayer* screen = level(m);
    LevelHub* hub = LevelHub::current();
    // The normal buttons are put back while the dialog host is still on the hub, since it is
    // removed at the end of this function.
    if (!screen || !hub || !showFreeRestock(false)) return false;
    const int i = m.getShiCaiID();
    UserData* user = Singleton<UserData>::getInstance();
    // The goods are granted before the label is written, so the count read below already includes
    // them. The false returns further down do not take the grant back.
    user->purchase(restockGift(i));
    auto* stock = dynamic_cast<engine::ui::TextAtlas*>(screen->getKuang("AtlasLabel_220_" + std::to_string(i)));
    engine::ui::Widget* picture = screen->getKuang("Image_shicaizd_0" + std::to_string(i));
    if (!stock || !picture || !picture->getParent()) return false;
    const auto& stocks = user->getCailiaoData();
    // An ingredient index past the end of the stock list shows 0 instead of reading outside it.
    stock->setString(std::to_string(i < int(stocks.size()) ? stocks[i].num : 0));
    screen->setShiCaiHuiBu(i);
    engine::Armature* sparkle = engine::Armature::create("dqita");
    sparkle->setPosition(picture->getPosition());
    sparkle->setScale(kSparkleScale);
    sparkle->getAnimation()->setMovementEventCallFunc(
        [](engine::Armature* a, engine::MovementEventType type, const std::string&) {
            // The start event also arrives here and must be ignored, or the sparkle would vanish
            // as it begins; the first other event removes it.
            if (type != engine::MovementEventType::Start) a->removeFromParent();
        });
    sparkle->getAnimation()->play("shicaibm");
    // The sparkle shares the picture's parent, so the picture's position can be used unchanged.
    picture->getParent()->addChild(sparkle, kSparkleZ, GuideManage::kTagRaised);
    if (MenuLayer* host = hub->getDialogHost()) {
        host->setVisible(false);
        host->removeFromParent();
    }
    return true;
}

Script guide1003() {
    Step lastUnit = tapOn(three(false, {T::Word, T::Word1, T::Word2}), "Button_shicai_{i}");
    // The next step moves by +80, so the two shifts add up to zero.
    lastUnit.dialog.moveX = -80;
    Step restock;
    restock.dialog = removed();
    restock.dialog.moveX = 80;
    restock.shade = Shade::Blocker;
    restock.finger.mode = Finger::Mode::Show;
    restock.finger.at = centred("Image_19_buchong", Area::Screen::DialogHost);
    restock.finger.anchor = engine::Vec2(0.5f, 0.5f);
    restock.advance = Advance::Tap;
    restock.target = centred("Image_19_buchong", Area::Screen::DialogHost);
    // Runs before the finger and target are placed, so the dialog is already prepared when
    // "Image_19_buchong" is looked up on it.
    restock.effect = openFreeRestock;
    // Built by hand instead of with ending(), so its dialog and raise settings stay at Keep and
    // None; grantRestock takes the dialog host away itself.
    Step done;
    done.advance = Advance::End;
    done.effect = grantRestock;
    return {lastUnit, restock, done};
}

Script guide1006() {
    // The item is used as this step begins, and the text shown afterwards waits for a tap
    // anywhere.
    Step use = tapAnywhere(one(true, T::Word), Shade::Blocker);
    use.finger = fingerHidden();
    use.effect = useGrantedItem(4);
    return {
        tapAnywhere(one(true, T::Word), Shade::Hole, widget("Image_diban")),
        tapOn(twoPlain(), "Button_daoju04"),
        use,
        ending(),
    };
}

}  // namespace

Purchase restockGift(int ingredient) {
    Purchase p;
    // For ingredient 8 this gives 3 diamonds and 10 units of ingredient 8; the index is passed on
    // unchecked.
    p.grants = {{Goods::Diamonds, 0, kGiftDiamonds}, {Goods::Ingredient, ingredient, kGiftUnits}};
    return p;
}

// Scripts are built afresh on each call, and an entry already stored under one of these ids is
// replaced.
void addLevelGuides(std::map<int, Script>& scripts) {
    scripts[1] = guide1();
    scripts[2] = guide2();
    scripts[3] = guide3();
    scripts[5] = guide5();
    scripts[7] = guide7();
    scripts[1002] = guide1002();
    scripts[1003] = guide1003();
    scripts[1006] = guide1006();
}

}  // namespace guide
