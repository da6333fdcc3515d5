/*
 * Resolves a picture name to a texture, either straight from the texture cache or through a cached
 * sprite frame.
 */
#include "engine/ui/nodes/ImageSource.h"

#include "engine/base/Log.h"
#include "engine/ui/nodes/SpriteFrameCache.h"
#include "engine/ui/nodes/TextureCache.h"

namespace engine {

void ImageSource::load(const std::string& name, TextureResType type) {
    m_name = name;
    m_type = type;
    // Both references go first, so an empty name or an unknown frame leaves nothing of the earlier
    // picture.
    m_frame.reset();
    m_texture.reset();
    if (name.empty()) return;
    if (type == TextureResType::Local) {
        m_texture = TextureCache::getInstance()->addImage(name);
        return;
    }
    m_frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (m_frame) {
        m_texture = m_frame->getTexture();
    } else {
        Log::warn("sprite frame not found: ", name);
    }
}

}  // namespace engine
