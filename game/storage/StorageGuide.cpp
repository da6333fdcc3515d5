/*
 * Moves or ends the running tutorial guide on behalf of the storage screens, through
 * Guide::current() and the player model's flag.
 */
#include "game/storage/StorageGuide.h"

#include <algorithm>

#include "game/shell/Guide.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

namespace storageguide {

void advance(std::initializer_list<int> ids, bool needsFlag) {
    if (needsFlag && !Singleton<UserData>::getInstance()->getGameYinDao()) return;
    Guide& guide = Guide::current();
    // With 10002 and 10006 listed, a guide at 10003 stays put.
    if (ids.size() > 0 && std::find(ids.begin(), ids.end(), guide.getGuidelevel()) == ids.end()) return;
    guide.nextGuide();
}

void advanceAt(int id, int step) {
    if (Singleton<UserData>::getInstance()->getGameYinDao()) Guide::current().nextGuideIf(id, step);
}

void abandon(std::initializer_list<int> ids, int step) {
    // Works without the tutorial flag.
    for (const int id : ids) Guide::current().endGuideIf(id, step);
}

}  // namespace storageguide
