/*
 * Creates nodes sized to the design resolution and forwards input callbacks to optional function
 * members. An unset handler is skipped, and without onBegan the layer declines every touch.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new Layer();
    layer->init();
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    // Read when init runs; a later change of the design resolution does not resize the layer.
    setContentSize(Director::getInstance()->getDesignResolutionSize());
    return Node::init();
}

bool Layer::onTouchBegan(const Touch& t) { return onBegan ? onBegan(t) : false; }

void Layer::onTouchMoved(const Touch& t) {
    if (onMoved) onMoved(t);
}

void Layer::onTouchEnded(const Touch& t) {
    if (onEnded) onEnded(t);
}

void Layer::onTouchCancelled(const Touch& t) {
    if (onCancelled) onCancelled(t);
}

void Layer::onKeyReleased(KeyCode k) {
    if (onKey) onKey(k);
}

}  // namespace engine
