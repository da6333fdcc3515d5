// Plays the level screen as a player would: watches the order bubbles, taps the ordered
// recipe's broth base and side ingredients and the make button while the stove is free, taps
// the coins the customers leave on the tables, and resumes when a pause page opens.
#pragma once

#include <map>
#include <string>
#include <vector>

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

namespace support {

class LevelPlayer {
public:
    explicit LevelPlayer(GameLayer& screen) : m_screen(screen) {}

    // The widget of the level screen called name (a missing one fails the test in strict mode).
    engine::ui::Widget* widget(const std::string& name) const {
        return engine::ui::seekWidgetByName(m_screen.getKuang("Panel_gamelayer"), name);
    }
    // A tap in the middle of node, through the director.
    static void tap(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        engine::Director::getInstance()->touch(engine::TouchPhase::Began, at);
        engine::Director::getInstance()->touch(engine::TouchPhase::Ended, at);
    }
    void tap(const std::string& name) const { tap(widget(name)); }

    // The ingredients of a recipe as the recipe table lists them: its broth base, then its side
    // ingredients in order.
    static std::vector<int> recipe(int dish) {
        SXmlManage* tables = Singleton<SXmlManage>::getInstance();
        const std::string id = std::to_string(dish);
        std::vector<int> ingredients{std::stoi(tables->getXmlCCStringForName("xml/caipu.xml", id, "guodi"))};
        for (int k = 1; k <= 4; ++k) {
            const std::string side = tables->getXmlCCStringForName("xml/caipu.xml", id, "peiliao" + std::to_string(k));
            if (!side.empty() && side != "0") ingredients.push_back(std::stoi(side));
        }
        return ingredients;
    }
    // Taps a recipe's ingredients and then the make button.
    void cook(int dish) const {
        for (const int i : recipe(dish)) tap("Button_shicai_" + std::to_string(i));
        tap("CheckBox_anniu_1");
    }
    // Taps every coin waiting on a table.
    void collectCoins() const {
        for (engine::Node* coin : widget("Panel_9")->getChildren()) {
            if (coin->getName().rfind("FeiDaJinBi_", 0) != 0) continue;
            auto* touch = dynamic_cast<engine::ui::Widget*>(coin->getChildByName("touch_image"));
            if (touch && touch->isTouchEnabled()) tap(touch);
        }
    }
    // The customer figure standing at seat s, or null.
    engine::Armature* figureAt(int s) const {
        return dynamic_cast<engine::Armature*>(widget("Image_23_" + std::to_string(s))->getChildByTag(s));
    }
    // Whether the customer at seat s is eating or leaving (the player sees the figure).
    bool busy(int s) const {
        const engine::Armature* figure = figureAt(s);
        if (!figure) return true;
        const std::string& movement = figure->getAnimation()->getCurrentMovementID();
        return movement.ends_with("03") || movement.ends_with("05") || figure->getOpacity() < 255;
    }
    // The dish that the most waiting customers ordered beyond the pots already on their way.
    int neededDish() const {
        std::map<int, int> wanted;
        for (int s = 0; s < level::kSeats; ++s) {
            if (!widget("Image_23_" + std::to_string(s) + "_2")->isVisible() || busy(s)) continue;
            ++wanted[widget("Image_23_" + std::to_string(s) + "_3")->getTag()];
        }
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

    // A player's quarter second: resume a paused level, collect the coins, and while the stove
    // is free cook the dish most needed, unless one of its ingredients is sold out.
    void play() {
        if (followGuide()) return;
        if (m_screen.getIsPause() && m_screen.sim().state().end == level::EndPhase::Running) {
            resume();
            return;
        }
        collectCoins();
        if (!widget("CheckBox_anniu_1")->isTouchEnabled() || widget("ProgressBar_zhizuo")->isVisible()) return;
        const int dish = neededDish();
        if (dish == 0) return;
        for (const int i : recipe(dish))
            if (widget("Image_shicaizd_0" + std::to_string(i))->isVisible()) return;
        cook(dish);
        ++made;
    }
    // Plays in quarter seconds until the level has ended (won or failed) or seconds have passed.
    void playToEnd(float seconds) {
        for (int i = int(seconds * 4); i > 0 && !ended(); --i) {
            play();
            for (int f = 0; f < 15; ++f) engine::Director::getInstance()->step(1.0f / 60);
        }
    }
    bool ended() const {
        const level::EndPhase end = m_screen.sim().state().end;
        return end == level::EndPhase::Won || end == level::EndPhase::Failed;
    }

    // The visible widget of that name on the hub's dialog host page shown (the level
    // description holds its names twice, once in each variant).
    static engine::ui::Widget* onPage(const std::string& name) {
        PauseLayer* pause = GameScene::getGameScene()->getPauseLayer();
        engine::ui::Widget* page = pause->page(pause->getIndex());
        for (const char* variant : {"Panel_kstj01", "Panel_kstj02"}) {
            engine::ui::Widget* panel = engine::ui::getChildWidgetByName(page, variant);
            if (panel && panel->isVisible()) return engine::ui::seekWidgetByName(panel, name);
        }
        return engine::ui::seekWidgetByName(page, name);
    }

    // While a guide's shade is up, does what it asks: the teach-me offer is declined, a tap
    // target is tapped in its middle once the overlay takes touches; true while a guide holds
    // the level (a step that waits for an event is waited for).
    bool followGuide() {
        GuideManage* manager = Singleton<GuideManage>::getInstance();
        const GuideLayer* overlay = manager->getGuideLayer();
        if (!overlay || !overlay->getParent()) return false;
        if (manager->getGuidelevel() == 1002) {
            auto* hub = GameScene::getGameScene();
            YinDaoLayer* dialog = hub ? hub->getYinDaoLayer() : nullptr;
            if (dialog && dialog->isVisible()) tap(engine::ui::seekWidgetByName(dialog, "Button_5_buyong"));
            return true;
        }
        if (overlay->isTouchNext() && overlay->isTouchOpen()) {
            const engine::Rect& r = overlay->getTouchRect();
            const engine::Vec2 at(r.getMidX(), r.getMidY());
            engine::Director::getInstance()->touch(engine::TouchPhase::Began, at);
            engine::Director::getInstance()->touch(engine::TouchPhase::Ended, at);
            ++guideTaps;
        }
        return true;
    }

    int made = 0;
    int resumed = 0;
    int guideTaps = 0;

private:
    // 40 s without a tap bring the pause page: its continue button, or the hub directly when the
    // game runs without the dialog host. An ingredient page is closed without buying.
    void resume() {
        GameScene* hub = GameScene::getGameScene();
        PauseLayer* pause = hub ? hub->getPauseLayer() : nullptr;
        ++resumed;
        if (!pause || !pause->isVisible() || !pause->getParent()) {
            if (hub) hub->setGamePause(false);
            return;
        }
        const char* button = pause->getIndex() == 19 ? "Button_19_guanbi" : "Button_jixuyouxi";
        if (engine::ui::Widget* b = engine::ui::seekWidgetByName(pause->page(pause->getIndex()), button);
            b && b->isTouchEnabled()) {
            tap(b);
        }
    }

    GameLayer& m_screen;
};

}  // namespace support
