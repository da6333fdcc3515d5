// The data of one armature as read from an animation file: its box, its named bones and its
// movements (each with a duration in seconds and a loop flag).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

struct MovementData {
    std::string name;
    float duration = 0;  // seconds
    bool loop = false;
};

struct BoneData {
    std::string name;
    Vec2 position;
};

struct ArmatureData {
    std::string name;
    // The bounding box around the armature's origin.
    Rect box;
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;

    // The movement called name, or null.
    const MovementData* findMovement(const std::string& movement) const {
        for (const MovementData& m : movements) {
            if (m.name == movement) return &m;
        }
        return nullptr;
    }
};

}  // namespace engine
