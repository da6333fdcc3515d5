/*
 * Builds the map of all scripts afresh for each lookup and answers an unknown id with an empty
 * script, which GuideManage takes as no guide.
 */
#include "game/tutorial/GuideScripts.h"

#include "game/tutorial/LevelGuides.h"
#include "game/tutorial/MapGuides.h"

namespace guide {

std::map<int, Script> allScripts() {
    std::map<int, Script> all;
    addLevelGuides(all);
    addMapGuides(all);
    addUpgradeGuides(all);
    addDevelopmentGuides(all);
    return all;
}

Script scriptFor(int id) {
    std::map<int, Script> all = allScripts();
    const auto found = all.find(id);
    // The map is local, so its script can be moved out.
    return found == all.end() ? Script{} : std::move(found->second);
}

}  // namespace guide
