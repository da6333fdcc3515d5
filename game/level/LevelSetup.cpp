/*
 * Looks up a figure movement's length in seconds; missing or non-positive entries give the
 * fallback.
 */
#include "game/level/LevelSetup.h"

namespace level {

float LevelTimeline::figure(const std::string& movement, float fallback) const {
    const auto it = figureMovements.find(movement);
    return it != figureMovements.end() && it->second > 0.0f ? it->second : fallback;
}

}  // namespace level
