// Test base for the level screen: the hub running over the game's own resources, an in-memory
// store, a manual device clock, no answers from the server, strict widget and animation lookups,
// and the level screen made by the hub's preload. A level starts the way the dialog host starts
// one, and taps go through the director at the widgets' places, as a player's would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/WidgetFinder.h"
#include "engine/ui/armature/ArmatureAnimation.h"
#include "game/hub/GameScene.h"
#include "game/level/GameLayer.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LevelPlayer.h"

namespace level::testing {

class ScreenFixture : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        VersionManager::ChannelName = "";
        director()->runWithScene(GameScene::createScene());
        hub = GameScene::getGameScene();
        ASSERT_NE(hub, nullptr);
        hub->init_ziyuan(1);
        hub->init_ziyuan(5);
        screen = hub->getGameLayer();
        ASSERT_NE(screen, nullptr);
        // The level and map guides are marked done: these tests play the levels themselves (the
        // tutorial tests run the guides).
        for (const int guide : {1, 2, 3, 5, 7}) plantInt("normalGuide_" + std::to_string(guide), 1);
        markMapGuidesDone();
    }

    const LevelState& st() const { return screen->sim().state(); }

    // Starts level n as the dialog host does: prepared, shown on the hub, running.
    void startLevel(int n) {
        const LevelData* level = Singleton<LevelManage>::getInstance()->getDangQianGuanData(n);
        ASSERT_NE(level, nullptr) << n;
        user().setDangQianGuan(n);
        screen->initlayer();
        screen->setGameCanShu(*level);
        if (!screen->getParent()) hub->addChild(screen, 2);
        screen->setVisible(true);
        hub->setGamePause(false);
    }

    // The player's view of the level screen: its widgets, taps, recipes, cooking and coins.
    support::LevelPlayer player() const { return support::LevelPlayer(*screen); }
    // The widget of the level screen called name (a missing one fails the test).
    engine::ui::Widget* widget(const std::string& name) const { return player().widget(name); }
    // A tap in the middle of node, through the director.
    static void tap(const engine::Node* node) { support::LevelPlayer::tap(node); }
    void tap(const std::string& name) const { tap(widget(name)); }
    // Runs the game for seconds of simulated time.
    static void run(float seconds) { stepFrames(int(seconds * 60.0f + 0.5f)); }
    static std::vector<int> recipe(int dish) { return support::LevelPlayer::recipe(dish); }
    void cook(int dish) const { player().cook(dish); }
    void collectCoins() const { player().collectCoins(); }
    engine::Armature* figureAt(int s) const { return player().figureAt(s); }

    GameScene* hub = nullptr;
    GameLayer* screen = nullptr;
};

}  // namespace level::testing
