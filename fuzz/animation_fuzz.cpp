// Feeds arbitrary bytes to the animation readers: as an armature file (then every armature it
// registers plays each of its movements for a few frames) and as a property list (sprite frames
// and a particle system), through files as the game reads them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/armature/ArmatureAnimation.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "engine/ui/layout/JsonFields.h"
#include "engine/ui/nodes/ParticleSystem.h"
#include "engine/ui/nodes/PropertyList.h"
#include "engine/ui/nodes/SpriteFrameCache.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/Seeds.h"

namespace {

constexpr const char* kArmatureFile = "fuzz.json";
constexpr const char* kPropertyList = "fuzz.plist";

// The names the file gives its armatures (the reader accepted it, so it is an object).
std::vector<std::string> armatureNames(const std::string_view text) {
    rapidjson::Document doc;
    std::vector<std::string> names;
    if (!engine::ui::parseJson(std::string(text), doc).empty() || !doc.IsObject()) return names;
    const rapidjson::Value& root = doc;
    const auto list = root.FindMember("armatures");
    if (list == root.MemberEnd() || !list->value.IsArray()) return names;
    for (const auto& armature : list->value.GetArray()) {
        if (!armature.IsObject()) continue;
        const auto name = armature.FindMember("name");
        if (name != armature.MemberEnd() && name->value.IsString()) names.emplace_back(name->value.GetString());
    }
    return names;
}

// Plays every movement of every armature of the file just registered.
void playAll(const std::vector<std::string>& names) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    for (const std::string& name : names) {
        const engine::ArmatureData* armature = engine::ArmatureDataManager::getInstance()->getArmatureData(name);
        if (!armature) continue;
        engine::Armature* node = engine::Armature::create(name);
        if (!node) continue;
        scene->addChild(node);
        for (const engine::MovementData& movement : armature->movements) {
            node->getAnimation()->play(movement.name);
            director->step(1.0f / 60);
            director->step(0.5f);
        }
    }
    director->reset();
}

// Accepted when it read as an armature file, as sprite frames or as a particle system.
bool readAnimation(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        fuzz::quietLog();
        engine::FileUtils::getInstance()->setResourceRoot(fuzz::scratchDir());
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    fuzz::writeScratch(kArmatureFile, text);
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    const bool armature = armatures->addArmatureFileInfo(kArmatureFile);
    if (armature) playAll(armatureNames(text));
    armatures->removeArmatureFileInfo(kArmatureFile);

    fuzz::writeScratch(kPropertyList, text);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const bool spriteFrames = frames->addSpriteFramesWithFile(kPropertyList);
    frames->removeSpriteFrames();
    const bool particles = engine::ParticleSystem::create(kPropertyList) != nullptr;
    engine::AutoreleasePool::drain();
    return armature || spriteFrames || particles;
}

}  // namespace

HUOGUO_FUZZ_TARGET("animation", readAnimation)
