// Test base for the shared armatures and custom widgets: a fresh director and audio, the game's
// own animation files registered, and strict reports (unknown armatures, malformed files)
// turned into test failures.
#pragma once

#include <gtest/gtest.h>

#include "engine/services/Audio.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/StrictMode.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "game/shell/ActionManage.h"
#include "game/shell/MusicManage.h"
#include "game/shell/Singleton.h"
#include "tests/support/EngineFixture.h"

class MediaFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::FileUtils::setInstance(nullptr);
        engine::Audio::setInstance(nullptr);
        MusicManage::s_isMusic = true;
        engine::ui::setStrictHandler([](const std::string& message) { ADD_FAILURE() << "strict report: " << message; });
        engine::ArmatureDataManager::getInstance()->clear();
        for (const char* file : {"animation/dqita.json", "animation/dbaoxiang.json", "animation/rwdongzuo.json"}) {
            ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file)) << file;
        }
    }
    void TearDown() override {
        Singleton<ActionManage>::destroyInstance();
        EngineFixture::TearDown();
        engine::ArmatureDataManager::getInstance()->clear();
        engine::ui::setStrictHandler({});
        engine::FileUtils::setInstance(nullptr);
    }

    // The effects played so far with this file.
    static int played(const std::string& file) {
        int n = 0;
        for (const auto& e : engine::Audio::getInstance()->getPlayedEffects()) n += e.file == file;
        return n;
    }
};
