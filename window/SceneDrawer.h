// Draws the node tree of a scene with an SDL renderer, as the game would show it: the design
// area stretched to the output (exact fit), children below zero under their parent and the rest
// above it, pictures from the resource directory (a labelled placeholder of the node's size when
// the file is missing), texts, colour layers, clipping, polygons, and armatures as labelled boxes
// with the movement they play.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/base/Types.h"
#include "engine/core/Node.h"
#include "engine/ui/nodes/TextAlignment.h"
#include "window/Pictures.h"
#include "window/TextPainter.h"

namespace window {

class SceneDrawer {
public:
    // A drawer for renderer, whose scenes have the design size given.
    SceneDrawer(SDL_Renderer* renderer, const engine::Size& design);

    // Clears the output and draws scene (null: only the clear) over the whole output.
    void draw(engine::Node* scene);
    // True when texts can be drawn (a CJK font is installed).
    bool hasFont() const { return m_texts.hasFont(); }

private:
    // What a node hands down to its children: where its space lands on the output, the opacity
    // and colour that cascade, and the clip rectangle in force.
    struct Frame {
        engine::AffineTransform toScreen;
        std::uint8_t opacity = 255;
        engine::Color3B color;
        SDL_Rect clip{0, 0, 0, 0};
    };

    void visit(engine::Node* node, const Frame& parent);
    void visitChildren(engine::Node* node, const Frame& self, bool belowZero);
    // Draws the children of a clipping node inside (or, inverted, outside) its stencil.
    void visitClipped(engine::Node* node, const Frame& self, const SDL_Rect& hole, bool inverted);
    void drawSelf(engine::Node* node, const Frame& self);
    void setClip(const SDL_Rect& clip);

    // The drawing primitives, in the node space of self.toScreen.
    void fill(const Frame& self, const engine::Rect& box, const SDL_Color& color);
    void outline(const Frame& self, const engine::Rect& box, const SDL_Color& color);
    // A picture stretched over box; false when its file is missing (nothing drawn).
    bool picture(const Frame& self, const engine::Rect& box, const Picture& picture);
    // The picture, or a placeholder labelled with the picture's name.
    void pictureOrPlaceholder(const Frame& self, const engine::Rect& box, const Picture& picture,
                              const std::string& name);
    void text(const Frame& self, const engine::Rect& box, const engine::Vec2& anchor, const std::string& text,
              float fontSize, const engine::Color4B& color, engine::TextHAlignment h, engine::TextVAlignment v);
    void polygons(engine::Node* node, const Frame& self);
    void atlasText(engine::Node* node, const Frame& self);

    // The output rectangle covering box (the bounds of its transformed corners).
    SDL_FRect screenRect(const Frame& self, const engine::Rect& box) const;
    // The output rectangle covering what node draws as a stencil, with its descendants.
    void stencilBounds(engine::Node* node, const engine::AffineTransform& toScreen, SDL_FRect& bounds, bool& any) const;

    SDL_Renderer* m_renderer;
    engine::Size m_design;
    Pictures m_pictures;
    TextPainter m_texts;
    SDL_Rect m_clip{0, 0, 0, 0};
};

}  // namespace window
