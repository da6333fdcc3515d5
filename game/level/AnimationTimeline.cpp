/*
 * Copies movement durations out of the shared ArmatureDataManager into a fresh LevelTimeline, so
 * the animation data has to be registered before the call.
 */
#include "game/level/AnimationTimeline.h"

#include "engine/ui/armature/ArmatureDataManager.h"

namespace level {

LevelTimeline readTimeline() {
    LevelTimeline timeline;
    const engine::ArmatureDataManager* data = engine::ArmatureDataManager::getInstance();
    if (const engine::ArmatureData* figures = data->getArmatureData("rwdongzuo")) {
        for (const engine::MovementData& m : figures->movements) timeline.figureMovements[m.name] = m.duration;
    }
    if (const engine::ArmatureData* coins = data->getArmatureData("dqita")) {
        // Pay coins and tip coins land with the same movement, so one duration fills both fields.
        if (const engine::MovementData* landing = coins->findMovement("dxiushoujinbi")) {
            timeline.coinLand = landing->duration;
            timeline.tipCoinLand = landing->duration;
        }
    }
    return timeline;
}

}  // namespace level
