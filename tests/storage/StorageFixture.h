// Test base for the manor, chest and warehouse screens: the game's test base with the hub's
// scene running (its shared armatures registered), the log and the bubbles recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/NodeFinder.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "game/hub/GameScene.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LevelPlayer.h"

class StorageFixture : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        markMapGuidesDone();
        engine::Log::setSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        director()->runWithScene(GameScene::createScene());
        hub = GameScene::getGameScene();
        ASSERT_NE(hub, nullptr);
        user().setUserID(42);
    }

    // The bubbles shown so far.
    std::vector<std::string> bubbles() const { return linesAfter("bubble: "); }
    // The log lines that start with prefix, the prefix cut off.
    std::vector<std::string> linesAfter(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : log) {
            if (line.starts_with(prefix)) found.push_back(line.substr(prefix.size()));
        }
        return found;
    }
    // A player's tap on the widget called name under root.
    static void tapNamed(engine::Node* root, const std::string& name) {
        engine::Node* node = engine::ui::seekWidgetByName(root, name);
        ASSERT_NE(node, nullptr) << name;
        support::LevelPlayer::tap(node);
    }

    GameScene* hub = nullptr;
    std::vector<std::string> log;
};
