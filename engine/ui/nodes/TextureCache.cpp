/*
 * Keeps one shared texture per file name, so repeated requests return the same object until a
 * purge drops it.
 */
#include "engine/ui/nodes/TextureCache.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    if (file.empty()) return nullptr;
    auto& slot = m_textures[file];
    if (!slot) {
        auto* texture = new Texture2D(file);
        slot = texture;
        texture->release();  // the cache's RefPtr is now the only owner
    }
    return slot.get();
}

Texture2D* TextureCache::getTextureForKey(const std::string& file) const {
    const auto it = m_textures.find(file);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 means only the cache holds it. Sprite frames hold their texture too, so purge
    // unused frames first to free their textures as well.
    std::erase_if(m_textures, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

}  // namespace engine
