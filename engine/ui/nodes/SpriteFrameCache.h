// The process-wide sprite-frame cache: named pictures inside atlas textures, added from
// sprite-frame files (property lists listing each frame's rectangle).
#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/ui/nodes/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    // The one sprite-frame cache of the process.
    static SpriteFrameCache* getInstance();

    // Adds every frame listed in the property-list file; a file already added is skipped. False,
    // with a logged reason, when the file is missing or malformed (nothing is added then).
    bool addSpriteFramesWithFile(const std::string& file);
    // True when the frames of file have been added and not all removed since.
    bool isSpriteFramesWithFileLoaded(const std::string& file) const;
    // The frame of that name, or null.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Drops every frame that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    // Drops every frame (between tests).
    void removeSpriteFrames();

private:
    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string file;  // the file it came from
    };
    void forgetFilesWithoutFrames();

    std::unordered_map<std::string, Entry> m_frames;
    std::set<std::string> m_loadedFiles;
};

}  // namespace engine
