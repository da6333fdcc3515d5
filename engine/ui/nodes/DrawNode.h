// A node that keeps drawn shapes (filled polygons with a border) for a later renderer.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

// A colour with components from 0 to 1.
struct Color4F {
    float r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color4F&) const = default;
};

class DrawNode : public Node {
public:
    struct Polygon {
        std::vector<Vec2> corners;
        Color4F fill;
        float borderWidth = 0;
        Color4F border;
    };

    // An empty draw node.
    static DrawNode* create();
    std::string getDescription() const override { return "DrawNode"; }

    // Adds a polygon with these corners (in node space), filled, with a border of width.
    void drawPolygon(std::span<const Vec2> corners, const Color4F& fill, float borderWidth, const Color4F& border);
    // Forgets every shape.
    void clear() { m_polygons.clear(); }
    // The polygons drawn, in order.
    const std::vector<Polygon>& getPolygons() const { return m_polygons; }

protected:
    DrawNode() = default;

private:
    std::vector<Polygon> m_polygons;
};

}  // namespace engine
