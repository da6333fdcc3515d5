/*
 * Keeps the fill in the node's own colour and opacity, with no field of its own, so changing
 * either on the node changes the fill too.
 */
#include "engine/ui/nodes/LayerColor.h"

namespace engine {

LayerColor* LayerColor::create() { return create(Color4B{0, 0, 0, 0}); }

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    layer->init();
    layer->setFillColor(color);
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = create(color);
    // Comes after create(color), so this size replaces the one that init left.
    layer->setContentSize(Size(width, height));
    return layer;
}

void LayerColor::setFillColor(const Color4B& color) {
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
}

Color4B LayerColor::getFillColor() const {
    const Color3B& c = getColor();
    return Color4B{c.r, c.g, c.b, getOpacity()};
}

}  // namespace engine
