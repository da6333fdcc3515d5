/*
 * Builds autoreleased draw nodes and appends polygons to a list; each entry owns a copy of its
 * corners, so the caller's span may die afterwards.
 */
#include "engine/ui/nodes/DrawNode.h"

namespace engine {

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    node->init();
    node->autorelease();
    return node;
}

void DrawNode::drawPolygon(std::span<const Vec2> corners, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    m_polygons.push_back(Polygon{{corners.begin(), corners.end()}, fill, borderWidth, border});
}

}  // namespace engine
