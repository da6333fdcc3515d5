/*
 * Drives a level with touches, chosen from the screen's widgets and figures and the simulation's
 * end phase. play() is one turn: a guide comes first, then a pause, then the coins, then cooking,
 * and either of the first two ends the turn when it applies. For cooking, neededDish() weighs the
 * visible orders against the pots under way, recipe() turns the dish into ingredients and cook()
 * taps them. playToEnd() alternates turns with frames, so the game can answer the taps before the
 * next decision.
 */
#include "game/hub/LevelPlayer.h"

#include <map>

#include "engine/core/Director.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/armature/ArmatureAnimation.h"
#include "game/hub/GameScene.h"
#include "game/level/GameLayer.h"
#include "game/level/PauseLayer.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/tutorial/GuideLayer.h"
#include "game/tutorial/GuideManage.h"

namespace autoplay {
namespace {

// The guide that offers to teach the player (declined while playing).
constexpr int kTeachMeGuide = 1002;

// Sends both phases at the same point without stepping a frame between them; time passes only when
// the caller steps the director.
void touchAt(const engine::Vec2& at) {
    engine::Director::getInstance()->touch(engine::TouchPhase::Began, at);
    engine::Director::getInstance()->touch(engine::TouchPhase::Ended, at);
}

}  // namespace

std::optional<engine::Vec2> guideTarget(std::string& why) {
    GuideManage* manager = Singleton<GuideManage>::getInstance();
    const GuideLayer* overlay = manager->getGuideLayer();
    const std::string guide = "guide " + std::to_string(manager->getGuidelevel()) + " step " +
                              std::to_string(manager->getStep());
    // An overlay object can exist without being on show, so its parent is checked too. why is
    // written only on the paths that return nothing.
    if (!manager->isActive() || !overlay || !overlay->getParent()) {
        why = "no guide is running";
        return std::nullopt;
    }
    if (!overlay->isTouchNext()) {
        why = guide + " waits for something else than a tap";
        return std::nullopt;
    }
    if (!overlay->isTouchOpen()) {
        why = guide + " takes taps half a second after its target shows";
        return std::nullopt;
    }
    const engine::Rect& r = overlay->getTouchRect();
    return engine::Vec2(r.getMidX(), r.getMidY());
}

// Only Won and Failed count as ended; in any other end phase the level is still returned.
GameLayer* runningLevel() {
    GameScene* hub = GameScene::getGameScene();
    GameLayer* level = hub ? hub->getGameLayer() : nullptr;
    if (!level || !level->getParent()) return nullptr;
    const level::EndPhase end = level->sim().state().end;
    return end == level::EndPhase::Won || end == level::EndPhase::Failed ? nullptr : level;
}

// Reads the simulation's seats, whereas neededDish() reads the widgets. A seat 2 with dish 101
// made of 3 and 7 gives "seat 2 orders 101 = 3 7"; with no level on show or no order the text is
// empty.
std::string seatedOrders() {
    GameScene* hub = GameScene::getGameScene();
    GameLayer* level = hub ? hub->getGameLayer() : nullptr;
    if (!level || !level->getParent()) return "";
    std::string out;
    const auto& seats = level->sim().state().seats;
    for (std::size_t s = 0; s < seats.size(); ++s) {
        if (!seats[s].taken || !seats[s].orderShown || seats[s].orderedDish == 0) continue;
        out += "seat " + std::to_string(s) + " orders " + std::to_string(seats[s].orderedDish) + " =";
        for (const int i : LevelPlayer::recipe(seats[s].orderedDish)) out += " " + std::to_string(i);
        out += '\n';
    }
    return out;
}

engine::ui::Widget* LevelPlayer::widget(const std::string& name) const {
    return engine::ui::seekWidgetByName(m_screen.getKuang("Panel_gamelayer"), name);
}

// The middle is taken in the node's own space and then converted, so the touch follows the node's
// place on the screen. node must not be null.
void LevelPlayer::tap(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    touchAt(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

void LevelPlayer::tap(const std::string& name) const { tap(widget(name)); }

// Cells that are empty or "0" are skipped, so base 2 with side cells 5, 0 and 7 gives {2, 5, 7}.
// cook() taps in this order.
std::vector<int> LevelPlayer::recipe(int dish) {
    SXmlManage* tables = Singleton<SXmlManage>::getInstance();
    const std::string id = std::to_string(dish);
    std::vector<int> ingredients;
    for (const std::string column : {"guodi", "peiliao1", "peiliao2", "peiliao3", "peiliao4"}) {
        const std::string value = tables->getXmlCCStringForName("xml/caipu.xml", id, column);
        if (value.empty() || value == "0") continue;
        try {
            ingredients.push_back(std::stoi(value));
        } catch (const std::exception&) {
            // A malformed cell names no ingredient.
        }
    }
    return ingredients;
}

void LevelPlayer::cook(int dish) const {
    for (const int i : recipe(dish)) tap("Button_shicai_" + std::to_string(i));
    tap("CheckBox_anniu_1");
}

void LevelPlayer::collectCoins() const {
    for (engine::Node* coin : widget("Panel_9")->getChildren()) {
        // Searching from position 0 can match only at the start of the name, so this is a prefix
        // test.
        if (coin->getName().rfind("FeiDaJinBi_", 0) != 0) continue;
        auto* touch = dynamic_cast<engine::ui::Widget*>(coin->getChildByName("touch_image"));
        if (touch && touch->isTouchEnabled()) tap(touch);
    }
}

engine::Armature* LevelPlayer::figureAt(int s) const {
    return dynamic_cast<engine::Armature*>(widget("Image_23_" + std::to_string(s))->getChildByTag(s));
}

// A seat without a figure counts as busy, which keeps neededDish() from cooking for it even if its
// bubble is visible. So does a figure that is not fully opaque.
bool LevelPlayer::busy(int s) const {
    const engine::Armature* figure = figureAt(s);
    if (!figure) return true;
    const std::string& movement = figure->getAnimation()->getCurrentMovementID();
    return movement.ends_with("03") || movement.ends_with("05") || figure->getOpacity() < 255;
}

// Counts the orders per dish, then takes one off for each pot. With two orders for 101, one for
// 102 and one pot of 101, both stand at 1; the map runs in rising dish order and only a larger
// count replaces the best, so 101 wins. The result is 0 when the pots cover every order.
int LevelPlayer::neededDish() const {
    std::map<int, int> wanted;
    for (int s = 0; s < level::kSeats; ++s) {
        if (!widget("Image_23_" + std::to_string(s) + "_2")->isVisible() || busy(s)) continue;
        ++wanted[widget("Image_23_" + std::to_string(s) + "_3")->getTag()];
    }
    // A pot's tag holds its dish in the millions: 101000007 / 1000000 is 101. A pot nobody ordered
    // drives its count below zero, which never gets chosen.
    for (const engine::Node* pot : widget("Panel_huoguo")->getChildren()) --wanted[pot->getTag() / 1000000];
    int dish = 0;
    int most = 0;
    for (const auto& [d, n] : wanted) {
        if (n <= most) continue;
        most = n;
        dish = d;
    }
    return dish;
}

void LevelPlayer::play() {
    if (followGuide()) return;
    if (m_screen.getIsPause() && m_screen.sim().state().end == level::EndPhase::Running) {
        resume();
        return;
    }
    collectCoins();
    if (!widget("CheckBox_anniu_1")->isTouchEnabled() || widget("ProgressBar_zhizuo")->isVisible()) return;
    const int dish = neededDish();
    if (dish == 0) return;
    const std::vector<int> ingredients = recipe(dish);
    if (ingredients.empty()) return;
    // Checked for the whole recipe before the first tap, so a sold-out ingredient leaves no
    // half-filled board. The 0 is a fixed part of the name: ingredient 12 has
    // "Image_shicaizd_012".
    for (const int i : ingredients)
        if (widget("Image_shicaizd_0" + std::to_string(i))->isVisible()) return;
    cook(dish);
    ++made;
}

// Fifteen frames of 1/60 s make a quarter second, so 10 seconds are at most 40 turns. The product
// is cut to a whole number: 0.2 seconds gives no turn. The end is tested between turns, so the
// last one still runs all its frames.
void LevelPlayer::playToEnd(float seconds) {
    for (int i = int(seconds * 4); i > 0 && !ended(); --i) {
        play();
        for (int f = 0; f < 15; ++f) engine::Director::getInstance()->step(1.0f / 60);
    }
}

bool LevelPlayer::ended() const {
    const level::EndPhase end = m_screen.sim().state().end;
    return end == level::EndPhase::Won || end == level::EndPhase::Failed;
}

// Takes the first visible variant and searches only inside it, since a search of the whole page
// could find the hidden twin. The hub and its pause layer must exist.
engine::ui::Widget* LevelPlayer::onPage(const std::string& name) {
    PauseLayer* pause = GameScene::getGameScene()->getPauseLayer();
    engine::ui::Widget* page = pause->page(pause->getIndex());
    for (const char* variant : {"Panel_kstj01", "Panel_kstj02"}) {
        engine::ui::Widget* panel = engine::ui::getChildWidgetByName(page, variant);
        if (panel && panel->isVisible()) return engine::ui::seekWidgetByName(panel, name);
    }
    return engine::ui::seekWidgetByName(page, name);
}

// Returns true even when nothing was tapped, so play() neither cooks nor collects while the
// overlay is up. The declined offer is not counted in guideTaps.
bool LevelPlayer::followGuide() {
    GuideManage* manager = Singleton<GuideManage>::getInstance();
    const GuideLayer* overlay = manager->getGuideLayer();
    if (!overlay || !overlay->getParent()) return false;
    if (manager->getGuidelevel() == kTeachMeGuide) {
        auto* hub = GameScene::getGameScene();
        YinDaoLayer* dialog = hub ? hub->getYinDaoLayer() : nullptr;
        if (dialog && dialog->isVisible()) tap(engine::ui::seekWidgetByName(dialog, "Button_5_buyong"));
        return true;
    }
    std::string why;
    if (const auto at = guideTarget(why)) {
        touchAt(*at);
        ++guideTaps;
    }
    return true;
}

void LevelPlayer::resume() {
    GameScene* hub = GameScene::getGameScene();
    PauseLayer* pause = hub ? hub->getPauseLayer() : nullptr;
    // Counts the turns spent on resuming, not the pauses: it also rises when the page's button
    // does not take touches yet.
    ++resumed;
    if (!pause || !pause->isVisible() || !pause->getParent()) {
        if (LevelHub* level = hub) level->setGamePause(false);
        return;
    }
    const char* button = pause->getIndex() == 19 ? "Button_19_guanbi" : "Button_jixuyouxi";
    if (engine::ui::Widget* b = engine::ui::seekWidgetByName(pause->page(pause->getIndex()), button);
        b && b->isTouchEnabled()) {
        tap(b);
    }
}

}  // namespace autoplay
