// The platform tests' base: the game test base with a recording hub, a recording Java side and
// a stand-in aggregation SDK in place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/JavaBridge.h"
#include "game/platform/AggregationSdk.h"
#include "game/platform/PluginChannel.h"
#include "game/platform/SDKwrapper.h"
#include "game/shell/Singleton.h"
#include "tests/platform/StandInSdk.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RecordingHub.h"

namespace platformtest {

// One call that reached the Java side.
struct JavaCall {
    std::string className;
    std::string name;
    std::string signature;
    std::vector<engine::JavaValue> args;
};

class PlatformFixture : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        hub = std::make_unique<support::RecordingHub>();
        auto stand = std::make_unique<StandInSdk>();
        sdk = stand.get();
        AggregationSdk::replace(std::move(stand));
        Singleton<PluginChannel>::destroyInstance();
        Singleton<SDKwrapper>::destroyInstance();
    }
    void TearDown() override {
        UserData::onServerCopyLoaded = nullptr;
        Singleton<PluginChannel>::destroyInstance();
        Singleton<SDKwrapper>::destroyInstance();
        AggregationSdk::replace(nullptr);
        sdk = nullptr;
        hub.reset();
        GameFixture::TearDown();
    }

    // Puts a recording stand-in at class / name / signature that answers result.
    void record(const std::string& className, const std::string& name, const std::string& signature,
                engine::JavaValue result = {}) {
        engine::JavaBridge::getInstance()->registerStaticMethod(
            className, name, signature, [this, className, name, signature, result](const auto& args) {
                javaCalls.push_back({className, name, signature, args});
                return result;
            });
    }

    std::unique_ptr<support::RecordingHub> hub;
    StandInSdk* sdk = nullptr;
    std::vector<JavaCall> javaCalls;
};

}  // namespace platformtest
