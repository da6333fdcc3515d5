/*
 * Loads armatures from JSON animation files and finds them by name. addArmatureFileInfo parses a
 * file, and the read functions convert it, throwing JsonError at the first bad field, so a file is
 * registered whole or not at all. m_files owns the data while m_byName only points into it, so
 * whatever changes m_files must rebuild or clear the index too.
 */
#include "engine/ui/armature/ArmatureDataManager.h"

#include <algorithm>

#include "engine/services/FileUtils.h"
#include "engine/ui/StrictMode.h"
#include "engine/ui/layout/JsonFields.h"

namespace engine {
namespace {

using ui::JsonError;
using ui::JsonFields;

// The path serves the error text only, naming the entry as in "/armatures/0/bones/2: expected an
// object". The result refers into the parsed document and must not outlive it.
const rapidjson::Value& objectAt(const rapidjson::Value& array, rapidjson::SizeType i, const std::string& path) {
    if (!array[i].IsObject()) throw JsonError(path + ": expected an object");
    return array[i];
}

std::string requiredName(const JsonFields& f) {
    const auto name = f.getString("name");
    if (!name || name->empty()) f.fail("name", "a name is required");
    return *name;
}

// The box is optional, and a missing one gives a default Rect. With width 80 and no x, the origin
// is -40, which Armature::create turns into an anchor of 0.5; an explicit x of 0 gives an anchor
// of 0.
Rect readBox(const JsonFields& armature) {
    const auto it = armature.json().FindMember("box");
    if (it == armature.json().MemberEnd()) return {};
    if (!it->value.IsObject()) armature.fail("box", "expected an object");
    const JsonFields box(it->value, armature.path() + "/box");
    const float w = box.getNumber("width").value_or(0);
    const float h = box.getNumber("height").value_or(0);
    if (w < 0 || h < 0) box.fail("width", "the size cannot be negative");
    // Without an origin the box is centred on the armature's origin.
    return Rect(box.getNumber("x").value_or(-w / 2), box.getNumber("y").value_or(-h / 2), w, h);
}

ArmatureData readArmature(const JsonFields& f) {
    ArmatureData data;
    data.name = requiredName(f);
    data.box = readBox(f);
    // Bones and movements are both optional lists. Repeated names are kept as they come, and the
    // lookup by name in ArmatureData then finds the first movement.
    if (const auto* bones = f.getArray("bones")) {
        for (rapidjson::SizeType i = 0; i < bones->Size(); ++i) {
            const std::string path = f.path() + "/bones/" + std::to_string(i);
            const JsonFields bone(objectAt(*bones, i, path), path);
            data.bones.push_back({requiredName(bone), Vec2(bone.getNumber("x").value_or(0), bone.getNumber("y").value_or(0))});
        }
    }
    if (const auto* movements = f.getArray("movements")) {
        for (rapidjson::SizeType i = 0; i < movements->Size(); ++i) {
            const std::string path = f.path() + "/movements/" + std::to_string(i);
            const JsonFields m(objectAt(*movements, i, path), path);
            const auto duration = m.getNumber("duration");
            // Unlike loop, duration has no default. 0 is accepted: such a movement played once
            // reports Start and Complete in the same frame.
            if (!duration || *duration < 0) m.fail("duration", "a duration of 0 seconds or more is required");
            data.movements.push_back({requiredName(m), *duration, m.getBool("loop").value_or(false)});
        }
    }
    return data;
}

// An error in one armature throws out of the whole read, so the valid armatures before it are
// dropped too.
std::vector<ArmatureData> readAnimationFile(const rapidjson::Document& doc) {
    if (!doc.IsObject()) throw JsonError("/: expected an object");
    const JsonFields root(doc, "");
    const auto* armatures = root.getArray("armatures");
    if (!armatures) root.fail("armatures", "the list of armatures is required");
    std::vector<ArmatureData> out;
    for (rapidjson::SizeType i = 0; i < armatures->Size(); ++i) {
        const std::string path = "/armatures/" + std::to_string(i);
        out.push_back(readArmature(JsonFields(objectAt(*armatures, i, path), path)));
    }
    return out;
}

}  // namespace

ArmatureDataManager* ArmatureDataManager::getInstance() {
    static ArmatureDataManager manager;
    return &manager;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    // Adding a file again succeeds without reading it; to pick up changed contents, remove it
    // first.
    const auto known = std::find_if(m_files.begin(), m_files.end(), [&](const auto& f) { return f.first == file; });
    if (known != m_files.end()) return true;
    const auto text = FileUtils::getInstance()->getStringFromFile(file);
    if (!text) {
        ui::reportStrict("animation file not found: " + file);
        return false;
    }
    rapidjson::Document doc;
    if (const std::string error = ui::parseJson(*text, doc); !error.empty()) {
        ui::reportStrict("animation file " + file + " is malformed at " + error);
        return false;
    }
    try {
        // The file is converted before emplace_back is entered, so a JsonError leaves m_files and
        // the index as they were.
        m_files.emplace_back(file, readAnimationFile(doc));
    } catch (const JsonError& e) {
        ui::reportStrict("animation file " + file + ": " + e.what());
        return false;
    }
    reindex();
    return true;
}

// Pointers obtained from getArmatureData for this file become invalid here. Existing armatures are
// unaffected, as they hold copies. An unknown file removes nothing.
void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    std::erase_if(m_files, [&](const auto& f) { return f.first == file; });
    reindex();
}

// The pointer belongs to the manager, so copy the data, as Armature::create does, rather than keep
// it across changes to the files.
const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const {
    const auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

void ArmatureDataManager::clear() {
    m_files.clear();
    m_byName.clear();
}

// Files are walked in the order they were added, so for a shared name the latest wins: if files A
// and B both define "hero", B's is returned, and removing B brings A's back.
void ArmatureDataManager::reindex() {
    m_byName.clear();
    for (const auto& [file, armatures] : m_files) {
        for (const ArmatureData& a : armatures) m_byName[a.name] = &a;
    }
}

}  // namespace engine
