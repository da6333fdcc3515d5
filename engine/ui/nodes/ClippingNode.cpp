/*
 * Keeps the stencil outside the child list, so entering and leaving the scene is passed on to it
 * by hand. The isRunning checks keep it from entering or leaving twice.
 */
#include "engine/ui/nodes/ClippingNode.h"

namespace engine {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    node->init();
    node->setStencil(stencil);
    node->autorelease();
    return node;
}

ClippingNode::~ClippingNode() { setStencil(nullptr); }

void ClippingNode::setStencil(Node* stencil) {
    if (m_stencil.get() == stencil) return;
    // The old stencil must leave before the assignment, which may drop the last reference to it.
    if (m_stencil && m_stencil->isRunning()) m_stencil->onExit();
    m_stencil = stencil;
    if (m_stencil && isRunning() && !m_stencil->isRunning()) m_stencil->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_stencil && !m_stencil->isRunning()) m_stencil->onEnter();
}

void ClippingNode::onExit() {
    if (m_stencil && m_stencil->isRunning()) m_stencil->onExit();
    Node::onExit();
}

}  // namespace engine
