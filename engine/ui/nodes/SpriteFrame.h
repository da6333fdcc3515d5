// A named region of a texture (a picture in an atlas), as listed by a sprite-frame file.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/ui/nodes/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // A frame of texture covering rect (not autoreleased: the frame cache owns it).
    SpriteFrame(std::string name, Texture2D* texture, const Rect& rect, bool rotated, const Size& originalSize)
        : m_name(std::move(name)), m_texture(texture), m_rect(rect), m_rotated(rotated),
          m_originalSize(originalSize) {}

    const std::string& getName() const { return m_name; }
    Texture2D* getTexture() const { return m_texture.get(); }
    // The region in the texture, and whether it is stored turned by 90 degrees.
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    // The size of the picture before packing trimmed it.
    const Size& getOriginalSize() const { return m_originalSize; }

private:
    std::string m_name;
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_rotated;
    Size m_originalSize;
};

}  // namespace engine
