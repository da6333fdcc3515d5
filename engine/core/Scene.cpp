/*
 * Creates autoreleased scenes sized before Node::init runs; a caller that keeps one must retain
 * it.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Scene* Scene::create() {
    Scene* scene = new Scene();
    scene->init();
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getDesignResolutionSize());
    return Node::init();
}

}  // namespace engine
