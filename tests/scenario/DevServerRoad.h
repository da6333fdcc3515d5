// Test base of the scenarios against the real local server: a game started on an install's
// data directory (the title screen, the login panel, the loading), a devserver with its own
// database and a clock the test moves, and the player's way from the title to the map.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/NodeFinder.h"
#include "engine/services/JavaBridge.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "game/map/GameMenu.h"
#include "game/shell/ActionManage.h"
#include "game/shell/ButtonArmature.h"
#include "game/shell/LevelManage.h"
#include "game/shell/NPCManage.h"
#include "game/social/BeginLayer.h"
#include "game/social/DengDaiLayer.h"
#include "game/social/DengLu.h"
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

    // A start of the game on the install's data directory: no scene, no loaded model, no tables.
    void launch() {
        director()->reset();
        resetGame();
        engine::KeyValueStore::setInstance(nullptr);
        engine::FileUtils::getInstance()->setWritablePath((m_dir / "data").string());
        engine::KeyValueStore::setInstance(engine::SqliteStore::open((m_dir / "data").string()));
        engine::ArmatureDataManager::getInstance()->clear();
        // The guide figures of the preload's animation pools.
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animation/rwdongzuo.json");
        director()->runWithScene(GameScene::createScene());
        ASSERT_TRUE(stepUntil([] { return BeginLayer::current() != nullptr; }, 10)) << "no title screen";
        ASSERT_TRUE(stepUntil([this] { return user().getServerState() != 0; })) << "the time request";
    }
    static void resetGame() {
        resetSingletons();
        Singleton<ActionManage>::destroyInstance();
        Singleton<NPCManage>::destroyInstance();
        Singleton<LevelManage>::destroyInstance();
    }

    // The player's way from the title to the map: the start button, then (on a fresh install)
    // the login panel's guest button.
    void logInToTheMap() {
        ASSERT_TRUE(stepUntil([] { return BeginLayer::current()->getStartButton()->isTouchEnabled(); }));
        tap(BeginLayer::current()->getStartButton());
        stepUntil([] { return panel() != nullptr || BeginLayer::current()->getLoadStep() > 0; });
        if (DengLu* login = panel()) tap(engine::ui::seekWidgetByName(login, "Button_ykjl"));
        ASSERT_TRUE(stepUntil([] { return BeginLayer::current() == nullptr && map() && map()->isVisible(); }, 20))
            << "the loading ends on the map";
        stepFrames(3 * 60);  // the walk to the frontier and its chest opening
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
    // The running test's name, so that test programs running at once use their own folders.
    static std::string testName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    std::filesystem::path m_dir;
    std::unique_ptr<support::RunningDevServer> m_server;
};

