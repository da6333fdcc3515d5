// What a node or widget shows as a picture: an image file (a texture) or a sprite-frame name,
// held so that the caches know the picture is in use.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/nodes/SpriteFrame.h"
#include "engine/ui/nodes/Texture2D.h"

namespace engine {

// Where a picture name is looked up: an image file, or a frame of the sprite-frame cache.
enum class TextureResType { Local, Plist };

class ImageSource {
public:
    // Shows name (an empty name shows nothing). A frame name that the sprite-frame cache does not
    // hold is logged and kept as a name only.
    void load(const std::string& name, TextureResType type);
    const std::string& getName() const { return m_name; }
    TextureResType getType() const { return m_type; }
    bool empty() const { return m_name.empty(); }
    // The texture shown, or null (none, or an unknown frame).
    Texture2D* getTexture() const { return m_texture.get(); }
    // The sprite frame shown, or null.
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }

private:
    std::string m_name;
    TextureResType m_type = TextureResType::Local;
    RefPtr<Texture2D> m_texture;
    RefPtr<SpriteFrame> m_frame;
};

}  // namespace engine
