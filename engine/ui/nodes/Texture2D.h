// A texture as the engine knows it without a renderer: the image file it comes from. Nodes that
// show a texture hold it, so the cache can tell which textures are still in use.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Texture2D : public Ref {
public:
    // A texture for file (not autoreleased: the texture cache owns it).
    explicit Texture2D(std::string file) : m_file(std::move(file)) {}
    // The image file name.
    const std::string& getFile() const { return m_file; }

private:
    std::string m_file;
};

}  // namespace engine
