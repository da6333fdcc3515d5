// Test base for the hub: a fresh director, an in-memory store, no Java methods, the game's
// resources, and the hub's scene running. Screens of other parts of the game are
// stood in for by bare screens that the test can count.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/KeyValueStore.h"
#include "game/hub/GameScene.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/NetManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "tests/support/EngineFixture.h"

// An HTTP client that keeps every request and answers none, so no answer races a test.
class HeldHttpClient final : public engine::HttpClient {
public:
    explicit HeldHttpClient(std::vector<engine::HttpRequest>& sent) : m_sent(sent) {}
    void post(engine::HttpRequest request, engine::HttpCallback, engine::Ref*) override {
        m_sent.push_back(std::move(request));
    }
    void setConnectTimeout(double) override {}
    double getConnectTimeout() const override { return kDefaultConnectTimeout; }
    void setTotalTimeout(double) override {}
    double getTotalTimeout() const override { return 0; }

private:
    std::vector<engine::HttpRequest>& m_sent;
};

class HubFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::HttpClient::setInstance(std::make_unique<HeldHttpClient>(m_requests));
        engine::FileUtils::setInstance(nullptr);
        engine::FileUtils::getInstance()->setResourceRoot(resourceRoot());
        engine::KeyValueStore::setInstance(nullptr);
        engine::JavaBridge::getInstance()->clear();
        engine::Clock::setInstance(nullptr);
        resetSingletons();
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
        engine::Clock::setInstance(nullptr);
        engine::HttpClient::setInstance(nullptr);
        resetSingletons();
    }

    static void resetSingletons() {
        Singleton<UserData>::destroyInstance();
        Singleton<NetManage>::destroyInstance();
        Singleton<SXmlManage>::destroyInstance();
    }

    // Makes the Java side report the network as connected or not.
    static void setNetwork(bool connected) {
        engine::JavaBridge::getInstance()->registerStaticMethod(
            engine::JavaBridge::kSupportClass, "isConnect", "()Z",
            [connected](const auto&) { return engine::JavaValue{connected}; });
    }
    static UserData* user() { return Singleton<UserData>::getInstance(); }

    static std::string resourceRoot() {
        const char* source = std::getenv("HUOGUO_SOURCE_DIR");
        return std::string(source ? source : ".") + "/res";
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

    // The requests sent so far, none answered.
    std::vector<engine::HttpRequest> m_requests;

private:
    static GameScene::ScreenMaker namedScreen(const std::string& name) {
        return [name] {
            MenuLayer* screen = MenuLayer::create();
            screen->setName(name);
            return screen;
        };
    }
};
