// A layer filled with one colour: the colour and alpha are the node's colour and opacity, the
// filled area its size (the whole design area unless given).
#pragma once

#include "engine/core/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // A transparent black layer / one of color over the design area / one of color and size.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    std::string getDescription() const override { return "LayerColor"; }

    // The fill colour with its alpha.
    void setFillColor(const Color4B& color);
    Color4B getFillColor() const;

protected:
    LayerColor() = default;
};

}  // namespace engine
