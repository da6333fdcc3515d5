// The tests' name for the level player that the runner's play command also uses
// (game/hub/LevelPlayer.h), with what the tests that drive it read of the screens.
#pragma once

#include "engine/core/Director.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/armature/ArmatureAnimation.h"
#include "game/hub/GameScene.h"
#include "game/hub/LevelPlayer.h"
#include "game/level/GameLayer.h"
#include "game/level/PauseLayer.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/tutorial/GuideLayer.h"
#include "game/tutorial/GuideManage.h"

namespace support {
using autoplay::LevelPlayer;
}  // namespace support
