// The process-wide texture cache: one texture per image file, kept until purged.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/ui/nodes/Texture2D.h"

namespace engine {

class TextureCache {
public:
    // The one texture cache of the process.
    static TextureCache* getInstance();

    // The texture of file, made and kept on first use; null for an empty name.
    Texture2D* addImage(const std::string& file);
    // The cached texture of file, or null.
    Texture2D* getTextureForKey(const std::string& file) const;
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    // The number of cached textures.
    std::size_t getTextureCount() const { return m_textures.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
};

}  // namespace engine
