// Texts as SDL textures, drawn with a CJK-capable system font (WenQuanYi Micro Hei or Noto Sans
// CJK from Debian) and kept between frames, so a text that does not change is rendered once.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <unordered_map>

#include "engine/base/Types.h"
#include "engine/ui/nodes/TextAlignment.h"

namespace window {

// A rendered text: its texture and its size in pixels.
struct TextImage {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class TextPainter {
public:
    explicit TextPainter(SDL_Renderer* renderer);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // The first font file of the known CJK fonts that exists, or "" when none is installed.
    static std::string findFont();
    // True when a font was found and opens.
    bool hasFont() const { return !m_fontFile.empty(); }
    // text in a font of pixelSize, coloured, wrapped at wrapWidth pixels (0: only at line ends),
    // its lines aligned as h says; no texture for an empty text or without a font.
    TextImage render(const std::string& text, int pixelSize, const engine::Color4B& color, int wrapWidth,
                     engine::TextHAlignment h);

private:
    TTF_Font* font(int pixelSize);

    SDL_Renderer* m_renderer;
    std::string m_fontFile;
    std::map<int, TTF_Font*> m_fonts;
    std::unordered_map<std::string, TextImage> m_cache;
};

}  // namespace window
