// Test base of the scenarios against the real local server: a game started on an install's
// data directory (the title screen, the login panel, the loading), a devserver with its own
// database and a clock the test moves, the player's way from the title to the map, and a level
// on the map's frontier played to a win and closed back to the map.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/NodeFinder.h"
#include "engine/services/JavaBridge.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "game/level/GameOverLayer.h"
#include "game/map/GameMenu.h"
#include "game/shell/ActionManage.h"
#include "game/shell/ButtonArmature.h"
#include "game/shell/LevelManage.h"
#include "game/shell/NPCManage.h"
#include "game/social/BeginLayer.h"
#include "game/social/DengDaiLayer.h"
#include "game/social/DengLu.h"
#include "tests/scenario/ClosePromotions.h"
#include "tests/shell/userdata_fixture.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/RunningDevServer.h"

class DevServerRoad : public UserDataFixture {
protected:
    void SetUp() override {
        UserDataFixture::SetUp();
        m_dir = std::filesystem::temp_directory_path() / ("road_" + std::to_string(::getpid()) + "_" + testName());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "data");
        m_server = std::make_unique<support::RunningDevServer>((m_dir / "devserver.db").string(),
                                                               static_cast<std::int64_t>(kStart));
        engine::HttpClient::setInstance(nullptr);
        VersionManager::UMChannel = "null";
        VersionManager::isAnysdkLogin = false;
        BeginLayer::isNormalLogin = false;
        BeginLayer::isOldData = false;
        GameScene::setTitleScreenMaker(&BeginLayer::create);
        GameScene::setWaitingOverlayMaker(&DengDaiLayer::create);
    }
    void TearDown() override {
        director()->reset();
        resetGame();
        UserDataFixture::TearDown();
        GameScene::setTitleScreenMaker({});
        GameScene::setWaitingOverlayMaker({});
        engine::ArmatureDataManager::getInstance()->clear();
        m_server.reset();
        std::filesystem::remove_all(m_dir);
    }

    // A start of the game on the install's data directory (folder, under the test's): no scene,
    // no loaded model, no tables.
    void launch(const std::string& folder = "data") {
        director()->reset();
        resetGame();
        engine::KeyValueStore::setInstance(nullptr);
        engine::FileUtils::getInstance()->setWritablePath((m_dir / folder).string());
        engine::KeyValueStore::setInstance(engine::SqliteStore::open((m_dir / folder).string()));
        engine::ArmatureDataManager::getInstance()->clear();
        // The guide figures of the preload's animation pools.
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animation/rwdongzuo.json");
        director()->runWithScene(GameScene::createScene());
        ASSERT_TRUE(stepUntil([] { return BeginLayer::current() != nullptr; }, 10)) << "no title screen";
        ASSERT_TRUE(stepUntil([] { return user().getServerState() != 0; })) << "the time request";
    }
    static void resetGame() {
        resetSingletons();
        Singleton<ActionManage>::destroyInstance();
        Singleton<NPCManage>::destroyInstance();
        Singleton<LevelManage>::destroyInstance();
    }

    // The player's way from the title to the map: the start button, then (on a fresh install)
    // the login panel's guest button. Unless withGuides, the map guides are taken as done (marked
    // before the login, and the one a fresh account's map shows at arrival ended): these roads
    // play the screens themselves. The promotions that follow the login are closed unless told
    // not to.
    void logInToTheMap(bool withGuides = false, bool closingPromotions = true) {
        if (!withGuides) markMapGuidesDone();
        ASSERT_TRUE(stepUntil([] { return BeginLayer::current()->getStartButton()->isTouchEnabled(); }));
        tap(BeginLayer::current()->getStartButton());
        stepUntil([] { return panel() != nullptr || BeginLayer::current()->getLoadStep() > 0; });
        if (DengLu* login = panel()) tap(engine::ui::seekWidgetByName(login, "Button_ykjl"));
        ASSERT_TRUE(stepUntil([] { return BeginLayer::current() == nullptr && map() && map()->isVisible(); }, 20))
            << "the loading ends on the map";
        if (!withGuides) {
            Singleton<GuideManage>::getInstance()->clear();
            markMapGuidesDone();
        }
        stepFrames(3 * 60);  // the walk to the frontier and its chest opening
        if (closingPromotions) scenario::closePromotions();
    }

    static GameScene* hub() { return GameScene::getGameScene(); }
    static GameMenu* map() { return hub() ? hub()->getGameMenu() : nullptr; }
    static DengLu* panel() {
        for (engine::Node* child : hub()->getChildren())
            if (auto* p = dynamic_cast<DengLu*>(child)) return p;
        return nullptr;
    }
    static void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        support::LevelPlayer::tap(node);
    }
    // The frontier button on the map, a chest (tagged with the highest unlocked level).
    static const engine::Node* frontier() {
        auto* buttons = engine::ui::seekWidgetByName(map(), "Panel_gkan01");
        for (const engine::Node* child : buttons->getChildren())
            if (dynamic_cast<const ButtonArmature*>(child) && child->isVisible()) return child;
        return nullptr;
    }
    // A player's tap on the centre of the frontier's chest.
    static void tapFrontier() {
        ASSERT_NE(frontier(), nullptr);
        ASSERT_TRUE(engine::tapNodeByName("frontier"));
    }
    static GameOverLayer* result() { return dynamic_cast<GameOverLayer*>(hub()->getChildByName(GameOverLayer::kName)); }
    // Plays the level on the map's frontier from its description to the result screen's close
    // button, winning it with the takings credited; back on the map. atStart runs on the level
    // screen once the level runs.
    void winFrontierLevel(const std::function<void(GameLayer*)>& atStart = {}) {
        const int coinsBefore = user().getJinBi();
        tapFrontier();
        ASSERT_TRUE(hub()->getPauseLayer()->isVisible());
        ASSERT_EQ(hub()->getPauseLayer()->getIndex(), 14);
        stepFrames(30);
        tap(support::LevelPlayer::onPage("Button_14_quding"));
        if (hub()->getPauseLayer()->isVisible() && hub()->getPauseLayer()->getIndex() == 4) {
            stepFrames(30);
            tap(engine::ui::seekWidgetByName(hub()->getPauseLayer()->page(4), "Button_4_kaishi"));
        }
        GameLayer* screen = hub()->getGameLayer();
        ASSERT_TRUE(screen->isVisible());
        ASSERT_FALSE(screen->getIsPause());
        EXPECT_EQ(map()->getParent(), nullptr) << "the map leaves while the level runs";
        if (atStart) atStart(screen);
        winTheRunningLevel(coinsBefore);
    }
    // Plays the level on screen to a win (following its guides), the takings credited, and
    // closes the result screen back to the map.
    void winTheRunningLevel(int coinsBefore) {
        GameLayer* screen = hub()->getGameLayer();
        support::LevelPlayer player(*screen);
        player.playToEnd(200);
        const level::LevelState& st = screen->sim().state();
        ASSERT_EQ(st.end, level::EndPhase::Won) << "coins " << st.coins << ", served " << st.served;
        const int takings = std::max(0, st.coins - st.bonus + 100 * st.served - 100 * st.unhappy);
        ASSERT_NE(result(), nullptr);
        ASSERT_TRUE(stepUntil([&] { return user().getJinBi() != coinsBefore; }, 10)) << "the tally credits";
        EXPECT_EQ(user().getJinBi(), coinsBefore + takings);
        ASSERT_TRUE(stepUntil(
            [] {
                engine::ui::Widget* take = engine::ui::seekWidgetByName(result(), "Button_lingqu");
                if (take && take->isVisible() && take->isTouchEnabled()) support::LevelPlayer::tap(take);
                return engine::ui::seekWidgetByName(result(), "Button_14_guanbi")->isVisible();
            },
            20));
        tap(engine::ui::seekWidgetByName(result(), "Button_14_guanbi"));
        stepFrames(3 * 60);
        ASSERT_EQ(result(), nullptr);
        ASSERT_TRUE(map()->isVisible());
        EXPECT_EQ(map()->getParent(), hub());
    }
    // The running test's name, so that test programs running at once use their own folders.
    static std::string testName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    std::filesystem::path m_dir;
    std::unique_ptr<support::RunningDevServer> m_server;
};

