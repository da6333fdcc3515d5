#include "game/storage/StorageGuide.h"

#include "engine/base/Log.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

namespace storageguide {

void reached(const std::string& event, const std::string& guideIds, bool needsFlag) {
    if (needsFlag && !Singleton<UserData>::getInstance()->getGameYinDao()) return;
    engine::Log::info("guide hand-over: ", event, " (guides ", guideIds, ")");
}

}  // namespace storageguide
