// The pictures of the resource directory as SDL textures, loaded once per file; a file that is
// missing or cannot be read is remembered as missing, so its nodes draw a placeholder.
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>

#include "engine/ui/nodes/ImageSource.h"
#include "engine/ui/nodes/SpriteFrame.h"
#include "engine/ui/nodes/Texture2D.h"

namespace window {

// A picture ready to draw: the texture and the region of it (the whole texture or a frame).
struct Picture {
    SDL_Texture* texture = nullptr;
    SDL_Rect region{0, 0, 0, 0};
};

class Pictures {
public:
    explicit Pictures(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    // The picture a node shows (an image file, or a frame of a sprite sheet); no texture when
    // its file is not under the resource directory.
    Picture find(const engine::ImageSource& source);
    // The same from the parts a sprite keeps: its picture's name, texture and frame.
    Picture find(const std::string& name, const engine::Texture2D* texture, const engine::SpriteFrame* frame);
    // The picture of an image file by name.
    Picture file(const std::string& name);

private:
    SDL_Renderer* m_renderer;
    std::unordered_map<std::string, SDL_Texture*> m_textures;
};

}  // namespace window
