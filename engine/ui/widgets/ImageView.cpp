/*
 * Creates image widgets and carries their picture and nine-slice flag over to clones.
 */
#include "engine/ui/widgets/ImageView.h"

namespace engine::ui {

ImageView* ImageView::create() {
    auto* v = new ImageView();
    v->init();
    v->autorelease();
    return v;
}

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    ImageView* v = create();
    v->loadTexture(name, type);
    return v;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) { m_image.load(name, type); }

Widget* ImageView::createCloneInstance() const { return create(); }

// Runs on the clone and reads from model; a model that is not an ImageView leaves the clone's
// picture and flag unchanged.
void ImageView::copySpecialProperties(const Widget* model) {
    const auto* v = dynamic_cast<const ImageView*>(model);
    if (!v) return;
    m_image = v->m_image;
    m_scale9 = v->m_scale9;
}

}  // namespace engine::ui
