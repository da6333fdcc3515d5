#include "game/tutorial/GuideScripts.h"

#include "game/tutorial/LevelGuides.h"

namespace guide {

const std::map<int, Script>& allScripts() {
    static const std::map<int, Script> scripts = [] {
        std::map<int, Script> all;
        addLevelGuides(all);
        return all;
    }();
    return scripts;
}

const Script* scriptFor(int id) {
    const auto& scripts = allScripts();
    const auto found = scripts.find(id);
    return found == scripts.end() ? nullptr : &found->second;
}

}  // namespace guide
