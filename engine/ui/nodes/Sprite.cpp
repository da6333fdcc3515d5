/*
 * Makes sprites anchored at their centre and passes picture names to a single image source, so a
 * file replaces a frame and the other way round.
 */
#include "engine/ui/nodes/Sprite.h"

namespace engine {

Sprite* Sprite::create() {
    auto* s = new Sprite();
    s->init();
    s->setAnchorPoint(Vec2(0.5f, 0.5f));
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* s = create();
    s->setTexture(file);
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Sprite* s = create();
    s->setSpriteFrame(frameName);
    return s;
}

void Sprite::setTexture(const std::string& file) { m_image.load(file, TextureResType::Local); }

void Sprite::setSpriteFrame(const std::string& frameName) {
    m_image.load(frameName, TextureResType::Plist);
    // With an unknown name the sprite loses its picture but keeps its previous size.
    if (const SpriteFrame* f = m_image.getSpriteFrame()) setContentSize(f->getOriginalSize());
}

}  // namespace engine
