/*
 * Holds a bar's picture, fill side and percentage, keeping the percentage within range whatever is
 * passed in.
 */
#include "engine/ui/widgets/LoadingBar.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

LoadingBar* LoadingBar::create() {
    auto* b = new LoadingBar();
    b->init();
    b->autorelease();
    return b;
}

LoadingBar* LoadingBar::create(const std::string& name, float percent) {
    LoadingBar* b = create();
    b->loadTexture(name);
    b->setPercent(percent);
    return b;
}

void LoadingBar::setPercent(float percent) {
    // NaN is tested first because std::clamp would pass it through; it becomes 0, while 130
    // becomes 100 and -5 becomes 0.
    m_percent = std::isnan(percent) ? 0 : std::clamp(percent, 0.f, 100.f);
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) { m_image.load(name, type); }

Widget* LoadingBar::createCloneInstance() const { return create(); }

void LoadingBar::copySpecialProperties(const Widget* model) {
    const auto* b = dynamic_cast<const LoadingBar*>(model);
    if (!b) return;
    // Copied directly, as the model's setter has already limited it.
    m_percent = b->m_percent;
    m_direction = b->m_direction;
    m_image = b->m_image;
    m_scale9 = b->m_scale9;
}

}  // namespace engine::ui
