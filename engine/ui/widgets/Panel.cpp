/*
 * Creates panels and copies their background and clipping settings to clones.
 */
#include "engine/ui/widgets/Panel.h"

namespace engine::ui {

Panel* Panel::create() {
    auto* p = new Panel();
    p->init();
    p->autorelease();
    return p;
}

bool Panel::init() {
    if (!Widget::init()) return false;
    // Set after the base init so that it has the last word; the panel's position then names its
    // lower-left corner.
    setAnchorPoint(Vec2(0, 0));
    return true;
}

Widget* Panel::createCloneInstance() const { return create(); }

void Panel::copySpecialProperties(const Widget* model) {
    const auto* p = dynamic_cast<const Panel*>(model);
    if (!p) return;
    m_colorType = p->m_colorType;
    m_backgroundColor = p->m_backgroundColor;
    m_backgroundOpacity = p->m_backgroundOpacity;
    m_clipping = p->m_clipping;
}

}  // namespace engine::ui
