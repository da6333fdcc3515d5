/*
 * Turns strings into SDL textures and keeps them, so the same request later costs only a map
 * lookup. The constructor starts SDL_ttf and picks a font file; render then looks up its cache
 * and, on a miss, opens the font at the wanted size, draws to a surface and uploads that as a
 * texture. The painter owns the textures and fonts, and callers only borrow them.
 */
#include "window/TextPainter.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace window {
namespace {

// Texts kept at most; past it the cache starts afresh (a screen's texts fit many times over).
constexpr std::size_t kCacheLimit = 4000;
constexpr int kLargestFont = 200;

}  // namespace

TextPainter::TextPainter(SDL_Renderer* renderer) : m_renderer(renderer) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        SDL_Log("no text: %s", TTF_GetError());
        return;
    }
    m_fontFile = findFont();
    if (m_fontFile.empty()) SDL_Log("no text: neither fonts-wqy-microhei nor fonts-noto-cjk is installed");
}

// Must run while the renderer still exists, because SDL frees a renderer's textures along with it.
TextPainter::~TextPainter() {
    for (auto& [key, image] : m_cache) {
        if (image.texture) SDL_DestroyTexture(image.texture);
    }
    for (auto& [size, f] : m_fonts) {
        if (f) TTF_CloseFont(f);
    }
}

std::string TextPainter::findFont() {
    static constexpr std::array<const char*, 4> kFonts{
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    };
    std::error_code ec;
    for (const char* f : kFonts) {
        if (std::filesystem::is_regular_file(f, ec)) return f;
    }
    return "";
}

TTF_Font* TextPainter::font(int pixelSize) {
    auto it = m_fonts.find(pixelSize);
    // A failed open is stored as null too, so that size is not tried again.
    if (it == m_fonts.end()) it = m_fonts.emplace(pixelSize, TTF_OpenFont(m_fontFile.c_str(), pixelSize)).first;
    return it->second;
}

TextImage TextPainter::render(const std::string& text, int pixelSize, const engine::Color4B& color, int wrapWidth,
                              engine::TextHAlignment h) {
    if (text.empty() || !hasFont()) return {};
    // Clamping comes before the key is built, so sizes 200 and 500 share one entry.
    pixelSize = std::clamp(pixelSize, 1, kLargestFont);
    wrapWidth = std::max(0, wrapWidth);
    std::string key = text;
    key.push_back('\0');
    // Alpha is left out because the glyphs are rendered opaque. White "Hi" at 20 pixels,
    // unwrapped, ends in 20,0,h,255,255,255, where h is the alignment's number.
    for (const int n : {pixelSize, wrapWidth, static_cast<int>(h), int(color.r), int(color.g), int(color.b)}) key += std::to_string(n) + ",";
    if (const auto it = m_cache.find(key); it != m_cache.end()) return it->second;
    // This destroys textures handed out earlier, so a returned image must be drawn before the next
    // call to render.
    if (m_cache.size() >= kCacheLimit) {
        for (auto& [k, image] : m_cache) {
            if (image.texture) SDL_DestroyTexture(image.texture);
        }
        m_cache.clear();
    }
    TextImage image;
    if (TTF_Font* f = font(pixelSize)) {
        TTF_SetFontWrappedAlign(f, h == engine::TextHAlignment::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                   : h == engine::TextHAlignment::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                         : TTF_WRAPPED_ALIGN_RIGHT);
        const SDL_Color c{color.r, color.g, color.b, 255};
        // A text that fits on one line is rendered as tight as it is, so drawing it copies no
        // more pixels than it covers.
        int width = 0;
        const bool oneLine = text.find('\n') == std::string::npos && TTF_SizeUTF8(f, text.c_str(), &width, nullptr) == 0 &&
                             (wrapWidth == 0 || width <= wrapWidth);
        SDL_Surface* surface = oneLine ? TTF_RenderUTF8_Blended(f, text.c_str(), c)
                                       : TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, static_cast<Uint32>(wrapWidth));
        if (surface) {
            image.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
            image.width = surface->w;
            image.height = surface->h;
            SDL_FreeSurface(surface);
        }
    }
    // Failures are cached as well, with a null texture.
    m_cache.emplace(std::move(key), image);
    return image;
}

}  // namespace window
