/*
 * Resolves names, textures and sprite frames to an SDL texture and a region of it. Both find()
 * overloads end in file(), whose map is keyed by file name, so frames of one sheet share one
 * texture. The map owns the textures, which belong to the given renderer, so this object has to be
 * destroyed before it.
 */
#include "window/Pictures.h"

#include <SDL_image.h>

#include <cmath>

#include "engine/services/FileUtils.h"

namespace window {

Pictures::~Pictures() {
    for (auto& [name, texture] : m_textures) {
        if (texture) SDL_DestroyTexture(texture);
    }
}

Picture Pictures::file(const std::string& name) {
    if (name.empty()) return {};
    auto it = m_textures.find(name);
    if (it == m_textures.end()) {
        SDL_Texture* texture = nullptr;
        const engine::FileUtils* files = engine::FileUtils::getInstance();
        if (files->isFileExist(name)) {
            texture = IMG_LoadTexture(m_renderer, files->fullPathForFilename(name).c_str());
        }
        // A null texture is stored too, so a missing file is looked for once rather than at every
        // drawing; one that appears later is not noticed.
        it = m_textures.emplace(name, texture).first;
    }
    Picture picture{it->second, {0, 0, 0, 0}};
    if (picture.texture) SDL_QueryTexture(picture.texture, nullptr, nullptr, &picture.region.w, &picture.region.h);
    return picture;
}

Picture Pictures::find(const engine::ImageSource& source) {
    return find(source.getName(), source.getTexture(), source.getSpriteFrame());
}

Picture Pictures::find(const std::string& name, const engine::Texture2D* texture, const engine::SpriteFrame* frame) {
    if (name.empty()) return {};
    // The frame is tested before the texture, since only it knows which part of the sheet to show.
    if (frame) {
        if (!frame->getTexture()) return {};
        Picture sheet = file(frame->getTexture()->getFile());
        if (!sheet.texture) return {};
        const engine::Rect& r = frame->getRect();
        sheet.region = {static_cast<int>(std::lround(r.origin.x)), static_cast<int>(std::lround(r.origin.y)),
                        static_cast<int>(std::lround(r.size.width)), static_cast<int>(std::lround(r.size.height))};
        return sheet;
    }
    if (texture) return file(texture->getFile());
    return file(name);
}

}  // namespace window
