// The process-wide registry of armature data, filled from animation files (res/animation/*.json,
// described in engine/ui/README.md). Registering a file makes its armatures available by name;
// unregistering it forgets them.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/armature/ArmatureData.h"

namespace engine {

class ArmatureDataManager {
public:
    // The one registry of the process.
    static ArmatureDataManager* getInstance();

    // Reads the animation file and registers its armatures (a file already registered is not
    // read again). False when the file is missing or malformed: that is a strict report, and
    // nothing of the file is registered.
    bool addArmatureFileInfo(const std::string& file);
    // Forgets the armatures that came from the file.
    void removeArmatureFileInfo(const std::string& file);
    // The armature registered under name (the latest file registered wins), or null. The data
    // lives until its file is unregistered.
    const ArmatureData* getArmatureData(const std::string& name) const;
    // Forgets everything (between tests).
    void clear();

private:
    void reindex();

    // The registered files in the order of registering, with their armatures.
    std::vector<std::pair<std::string, std::vector<ArmatureData>>> m_files;
    std::map<std::string, const ArmatureData*, std::less<>> m_byName;
};

}  // namespace engine
