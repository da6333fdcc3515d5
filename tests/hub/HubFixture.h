// Test base for the hub: a fresh director, an in-memory store, no Java methods, the game's
// resources, and the hub's scene running. Screens of other parts of the game are
// stood in for by bare screens that the test can count.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/hub/GameScene.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/NetManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "tests/support/GameFixture.h"

class HubFixture : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameScene::setTitleScreenMaker({});
        GameScene::setWaitingOverlayMaker({});
    }
    void TearDown() override {
        GameScene::setTitleScreenMaker({});
        GameScene::setWaitingOverlayMaker({});
        GameFixture::TearDown();
    }

    // Makes the Java side report the network as connected or not.
    static void setNetwork(bool connected) {
        engine::JavaBridge::getInstance()->registerStaticMethod(
            engine::JavaBridge::kSupportClass, "isConnect", "()Z",
            [connected](const auto&) { return engine::JavaValue{connected}; });
    }
    static UserData* user() { return Singleton<UserData>::getInstance(); }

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
