// Test base for the hub: a fresh director, an in-memory store, no Java methods, the table
// fixtures as resources, and the hub's scene running. Screens of other parts of the game are
// stood in for by bare screens that the test can count.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/KeyValueStore.h"
#include "game/shell/GameScene.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "tests/support/EngineFixture.h"

class HubFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::FileUtils::setInstance(nullptr);
        engine::FileUtils::getInstance()->setResourceRoot(fixtureRoot());
        engine::KeyValueStore::setInstance(nullptr);
        engine::JavaBridge::getInstance()->clear();
        Singleton<SXmlManage>::destroyInstance();
        GameScene::setTitleScreenMaker({});
        GameScene::setWaitingOverlayMaker({});
    }
    void TearDown() override {
        GameScene::setTitleScreenMaker({});
        GameScene::setWaitingOverlayMaker({});
        EngineFixture::TearDown();
        engine::JavaBridge::getInstance()->clear();
        engine::KeyValueStore::setInstance(nullptr);
        engine::FileUtils::setInstance(nullptr);
        Singleton<SXmlManage>::destroyInstance();
    }

    static std::string fixtureRoot() {
        const char* source = std::getenv("HUOGUO_SOURCE_DIR");
        return std::string(source ? source : ".") + "/tests/support/fixtures";
    }

    // Runs the hub's scene and returns the hub.
    GameScene* runHub() {
        director()->runWithScene(GameScene::createScene());
        return GameScene::getGameScene();
    }

    // Stands in bare screens, named name, for the title screen / the waiting overlay.
    static void standInTitleScreen() { GameScene::setTitleScreenMaker(namedScreen("title")); }
    static void standInWaitingOverlay() {
        GameScene::setWaitingOverlayMaker(namedScreen("dengdai"));
    }

    // The hub's direct children named name.
    static int countChildren(const engine::Node* parent, const std::string& name) {
        int n = 0;
        for (const engine::Node* child : parent->getChildren()) n += child->getName() == name;
        return n;
    }

private:
    static GameScene::ScreenMaker namedScreen(const std::string& name) {
        return [name] {
            MenuLayer* screen = MenuLayer::create();
            screen->setName(name);
            return screen;
        };
    }
};
