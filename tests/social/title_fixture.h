// Test base for the title screen and the login panel, over the player model's base (store,
// resources, clock, random source, settings pointed at a scripted loopback server): the time
// request answered, the Java side empty, the hub running with the real title screen and waiting
// overlay. Strict reports (a widget name a layout lacks) fail the test; bubbles are read back
// from the log.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/JavaBridge.h"
#include "engine/ui/StrictMode.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "game/hub/GameScene.h"
#include "game/shell/ButtonArmature.h"
#include "game/shell/Words.h"
#include "game/social/BeginLayer.h"
#include "game/social/DengDaiLayer.h"
#include "game/social/DengLu.h"
#include "game/social/DengLuNet.h"
#include "tests/shell/userdata_fixture.h"

class TitleFixture : public UserDataFixture {
protected:
    static constexpr const char* kTimeAnswer = R"({"result":[1741608000,0,1,0,0]})";
    static constexpr int kBubbleGateFrames = 61;  // one bubble a second

    void SetUp() override {
        UserDataFixture::SetUp();
        // The guide figures that the preload's animation pools use; nothing in the game
        // registers their file yet.
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animation/rwdongzuo.json");
        engine::ui::setStrictHandler([this](const std::string& report) { m_reports.push_back(report); });
        engine::Log::setSink([this](engine::LogLevel, std::string_view line) { m_log.emplace_back(line); });
        BeginLayer::isNormalLogin = false;
        BeginLayer::isOldData = false;
        GameScene::setTitleScreenMaker(&BeginLayer::create);
        GameScene::setWaitingOverlayMaker(&DengDaiLayer::create);
        server.script("/zrelease/time_60.lua", support::ScriptedReply::json(kTimeAnswer));
    }
    void TearDown() override {
        EXPECT_TRUE(m_reports.empty()) << "strict report: " << m_reports.front();
        UserDataFixture::TearDown();
        GameScene::setTitleScreenMaker({});
        GameScene::setWaitingOverlayMaker({});
    }

    static GameScene* hub() { return GameScene::getGameScene(); }
    static BeginLayer* title() { return BeginLayer::current(); }
    static std::string words(const std::string& key) { return words::text(key); }

    // Runs the hub until its title screen is shown and, unless told not to, the time request
    // has been answered.
    BeginLayer* runTitle(bool waitForTime = true) {
        director()->runWithScene(GameScene::createScene());
        EXPECT_TRUE(stepUntil([] { return title() != nullptr; }, 10)) << "no title screen";
        if (waitForTime) {
            EXPECT_TRUE(stepUntil([] { return user().getServerState() != 0; }));
        }
        return title();
    }

    // The login panel on the hub, or null.
    static DengLu* panel() {
        for (engine::Node* child : hub()->getChildren()) {
            if (auto* p = dynamic_cast<DengLu*>(child)) return p;
        }
        return nullptr;
    }

    // The widget name inside root (a strict report when missing).
    template <class T = engine::ui::Widget>
    static T* widget(engine::Node* root, const std::string& name) {
        return engine::ui::seekWidget<T>(root, name);
    }

    // A tap at the centre of node, as a player's finger would land.
    static void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Rect box = node->getWorldBoundingBox();
        const engine::Vec2 centre(box.getMidX(), box.getMidY());
        director()->touch(engine::TouchPhase::Began, centre);
        director()->touch(engine::TouchPhase::Ended, centre);
    }

    // Waits until no request holds the waiting overlay.
    bool answered() { return stepUntil([] { return !hub()->isDengDaiShown(); }); }

    // Requests to the game server's path received so far / scripts its answer.
    std::vector<support::RecordedRequest> sentTo(const std::string& path) const { return requestsTo("/zrelease/" + path); }
    void answer(const std::string& path, const std::string& body) {
        server.script("/zrelease/" + path, support::ScriptedReply::json(body));
    }

    // The texts of the bubbles shown so far.
    std::vector<std::string> bubbles() const {
        std::vector<std::string> out;
        for (const std::string& line : m_log) {
            if (line.starts_with("bubble: ")) out.push_back(line.substr(8));
        }
        return out;
    }
    std::string lastBubble() const {
        const auto all = bubbles();
        return all.empty() ? "" : all.back();
    }

    // A login answer with status 1 for account id and name; extra is inserted into "result".
    static std::string loginAnswer(int id, const std::string& name, const std::string& password,
                                   const std::string& extra = "") {
        return R"({"result":{"status":1,"userData":{"userID":)" + std::to_string(id) + R"(,"username":")" + name +
               R"(","password":")" + password + R"("})" + (extra.empty() ? "" : "," + extra) + "}}";
    }
    // A completed response with body.
    static engine::HttpResponse okResponse(const std::string& body) { return {200, true, body, "", ""}; }

private:
    std::vector<std::string> m_reports;
    std::vector<std::string> m_log;
};
