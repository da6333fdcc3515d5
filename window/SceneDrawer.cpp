/*
 * Paints a node tree through an SDL renderer by walking it from the root. Each visit combines the
 * parent's transform, opacity, colour and clip into a frame for the node, draws the children with
 * negative z-order, then the node itself, then the other children. The drawing step picks by node
 * type what to show and passes it to helpers that paint rectangles, pictures, texts or polygons,
 * with a labelled placeholder for a picture that has no texture. The walk relies on two pieces of
 * state: m_clip, which mirrors the renderer's clip, and the draw blend mode, which has to be back
 * at blending after each helper.
 */
#include "window/SceneDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/ui/armature/Armature.h"
#include "engine/ui/nodes/ClippingNode.h"
#include "engine/ui/nodes/DrawNode.h"
#include "engine/ui/nodes/Label.h"
#include "engine/ui/nodes/LayerColor.h"
#include "engine/ui/nodes/Sprite.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/LoadingBar.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "engine/ui/widgets/TextField.h"

namespace window {
namespace {

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

// In design units: text() scales it to the output, so captions grow with the window.
constexpr float kLabelFontSize = 10;
// Side of the square that stands for an armature whose content size is zero.
constexpr float kArmatureBox = 60;

// True for pure scaling and mirroring. A quarter turn fails the test, since b and c then carry the
// scale, and takes the slower vertex path.
bool axisAligned(const AffineTransform& t) { return std::fabs(t.b) < 1e-4f && std::fabs(t.c) < 1e-4f; }

// Multiplies two values that stand for 0 to 1, so 255 is neutral. The product is computed as int
// and cannot overflow; the division rounds down, as in 128 * 128 / 255 = 64.
std::uint8_t mul(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a * b / 255); }

// Areas that do not meet give an all-zero rectangle, so callers need only test w and h.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_IntersectRect(&a, &b, &r) == SDL_FALSE) return {0, 0, 0, 0};
    return r;
}

// The pixels whose centres lie in r, so that areas sharing an edge tile without gap or overlap.
SDL_Rect snapped(const SDL_FRect& r) {
    // Rounds both edges rather than the position and the width. Areas from 0 to 10.4 and from 10.4
    // to 20.8 become 0 to 10 and 10 to 21, because the shared edge rounds the same way in both.
    const int x0 = static_cast<int>(std::lround(r.x));
    const int y0 = static_cast<int>(std::lround(r.y));
    return {x0, y0, static_cast<int>(std::lround(r.x + r.w)) - x0, static_cast<int>(std::lround(r.y + r.h)) - y0};
}

// Rounds outward, for clips: 10.2 to 20.5 becomes 10 to 21, so a partly covered pixel at the edge
// is kept. Fills use snapped() instead, since areas rounded outward would overlap their
// neighbours.
SDL_Rect toPixels(const SDL_FRect& r) {
    const int x0 = static_cast<int>(std::floor(r.x));
    const int y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w));
    const int y1 = static_cast<int>(std::ceil(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The picture's name as a placeholder shows it: the file name without folders or extension.
std::string shortName(const std::string& name) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // name.
    std::string s = name.substr(name.find_last_of('/') + 1);
    const std::size_t dot = s.rfind('.');
    // Only the last extension goes, so "ui/pot.big.png" gives "pot.big". A name that starts with
    // its only dot is kept whole rather than becoming empty.
    return dot == std::string::npos || dot == 0 ? s : s.substr(0, dot);
}

// A placeholder's colour, the same for the same picture name, light enough for a dark label.
SDL_Color placeholderColor(const std::string& name) {
    // Each channel takes different bits of the hash and lands between 120 and 239. std::hash
    // promises equal results only within one run of the program, so the colours may change between
    // builds.
    const std::size_t h = std::hash<std::string>{}(name);
    return {static_cast<Uint8>(120 + h % 120), static_cast<Uint8>(120 + (h >> 8) % 120),
            static_cast<Uint8>(120 + (h >> 16) % 120), 255};
}

// The opacity of a placeholder's fill.
constexpr std::uint8_t kPlaceholderWash = 60;

SDL_Color withAlpha(SDL_Color c, std::uint8_t alpha) {
    c.a = alpha;
    return c;
}

}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, const engine::Size& design)
    : m_renderer(renderer), m_design(design), m_pictures(renderer), m_texts(renderer) {}

void SceneDrawer::draw(engine::Node* scene) {
    // Asked anew for each frame, because the output size changes when the window is resized.
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    // With no scene the frame stays black. The size test also protects the divisions below.
    if (!scene || m_design.width <= 0 || m_design.height <= 0) return;
    // Design space has y up from the lower-left corner; the output has y down.
    const float kx = static_cast<float>(width) / m_design.width;
    const float ky = static_cast<float>(height) / m_design.height;
    Frame root;
    // The negative y scale and the offset by the height turn the y axis over. With a design of
    // 850x510 on an output of 1700x1020 both scales are 2: design (0, 0) goes to (0, 1020) and
    // (850, 510) to (1700, 0).
    root.toScreen = AffineTransform{kx, 0, 0, -ky, 0, static_cast<float>(height)};
    root.clip = {0, 0, width, height};
    // Set without telling the renderer: it has no clip at this point, which amounts to the same
    // area. setClip() compares against this value, so it must be right before the walk starts.
    m_clip = root.clip;
    visit(scene, root);
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

// Skips the SDL call when the clip is unchanged. This holds only while clip changes during the
// walk go through here; a direct SDL_RenderSetClipRect would leave m_clip stale and later changes
// could be dropped.
void SceneDrawer::setClip(const SDL_Rect& clip) {
    if (SDL_RectEquals(&clip, &m_clip) == SDL_TRUE) return;
    m_clip = clip;
    SDL_RenderSetClipRect(m_renderer, &m_clip);
}

void SceneDrawer::visit(engine::Node* node, const Frame& parent) {
    // Leaves out the whole subtree, not just this node.
    if (!node->isVisible()) return;
    Frame self;
    // A point in the node's space passes through the node's own transform first, then through the
    // parent's up to the screen.
    self.toScreen = parent.toScreen.concat(node->getNodeToParentTransform());
    // Opacities multiply down the tree: 128 under a parent at 128 gives 64.
    self.opacity = mul(node->getOpacity(), parent.opacity);
    const engine::Color3B own = node->getColor();
    self.color = {mul(own.r, parent.color.r), mul(own.g, parent.color.g), mul(own.b, parent.color.b)};
    self.clip = parent.clip;
    setClip(self.clip);
    visitChildren(node, self, true);
    // The children just drawn may have left a narrower clip on the renderer.
    setClip(self.clip);
    drawSelf(node, self);

    // What this node hands on: its own values, and its cascade only when it cascades.
    Frame down = self;
    // 255 is neutral in mul(), so the children start from their own opacity alone, and what the
    // ancestors passed down ends here too.
    if (!node->isCascadeOpacityEnabled()) down.opacity = 255;
    if (!node->isCascadeColorEnabled()) down.color = engine::Color3B{};
    if (const auto* panel = dynamic_cast<const engine::ui::Panel*>(node); panel && panel->isClippingEnabled()) {
        const engine::Size& s = node->getContentSize();
        // Set on the children's frame only, after the panel has drawn its own background. The clip
        // is an upright rectangle, so a turned panel clips to its bounding box.
        down.clip = intersect(down.clip, toPixels(screenRect(self, Rect(0, 0, s.width, s.height))));
        if (down.clip.w <= 0 || down.clip.h <= 0) return;
    }
    // The stencil acts through the rectangle around it, not its exact shape. A stencil that covers
    // nothing gives a zero rectangle: a normal clipping node then shows no children here, an
    // inverted one shows them all.
    if (auto* clipping = dynamic_cast<engine::ClippingNode*>(node); clipping && clipping->getStencil()) {
        SDL_FRect bounds{0, 0, 0, 0};
        bool any = false;
        stencilBounds(clipping->getStencil(), self.toScreen, bounds, any);
        visitClipped(node, down, any ? toPixels(bounds) : SDL_Rect{0, 0, 0, 0}, clipping->isInverted());
        return;
    }
    visitChildren(node, down, false);
}

// Visits one half of the children per call, in the order getChildren() gives them. Z-order 0
// belongs to the half drawn after the node.
void SceneDrawer::visitChildren(engine::Node* node, const Frame& self, bool belowZero) {
    for (engine::Node* child : node->getChildren()) {
        if ((child->getLocalZOrder() < 0) != belowZero) continue;
        visit(child, self);
    }
}

// Draws the children inside the hole, or around it when inverted. SDL clips to a single rectangle,
// so the area around the hole is covered by several passes over the same children, one per band.
void SceneDrawer::visitClipped(engine::Node* node, const Frame& self, const SDL_Rect& hole, bool inverted) {
    if (!inverted) {
        Frame inside = self;
        inside.clip = intersect(self.clip, hole);
        if (inside.clip.w > 0 && inside.clip.h > 0) visitChildren(node, inside, false);
        return;
    }
    // Outside the stencil: the bands above, below, left and right of its bounds.
    const SDL_Rect& c = self.clip;
    const int right = hole.x + hole.w;
    const int bottom = hole.y + hole.h;
    // The bands do not overlap, so translucent children are not blended twice. With a clip of
    // 100x100 at (0, 0) and a hole of 40x10 at (20, 30) they are 100x30 above, 100x60 below from y
    // 40, 20x10 to the left and 40x10 to the right from x 60.
    const std::array<SDL_Rect, 4> bands{
        SDL_Rect{c.x, c.y, c.w, hole.y - c.y},
        SDL_Rect{c.x, bottom, c.w, c.y + c.h - bottom},
        SDL_Rect{c.x, hole.y, hole.x - c.x, hole.h},
        SDL_Rect{right, hole.y, c.x + c.w - right, hole.h},
    };
    // Nothing is cut out, so one pass under the full clip is enough.
    if (hole.w <= 0 || hole.h <= 0) {
        visitChildren(node, self, false);
        return;
    }
    for (const SDL_Rect& band : bands) {
        Frame part = self;
        // A hole that reaches past the clip makes bands with negative or too large sizes; the
        // intersection empties or trims them.
        part.clip = intersect(c, band);
        if (part.clip.w > 0 && part.clip.h > 0) visitChildren(node, part, false);
    }
}

// The first matching type in the chain decides, so a type derived from another one listed here has
// to be tested before its base. The last two branches serve nodes that match none of the types:
// their dump text, or failing that their touch area.
void SceneDrawer::drawSelf(engine::Node* node, const Frame& self) {
    namespace ui = engine::ui;
    const engine::Size& s = node->getContentSize();
    const Rect box(0, 0, s.width, s.height);
    const engine::Color4B tint{self.color.r, self.color.g, self.color.b, self.opacity};
    if (dynamic_cast<engine::LayerColor*>(node)) {
        fill(self, box, {self.color.r, self.color.g, self.color.b, self.opacity});
    } else if (auto* panel = dynamic_cast<ui::Panel*>(node)) {
        if (panel->getBackgroundColorType() == ui::Panel::BackgroundColorType::Solid) {
            const engine::Color3B& c = panel->getBackgroundColor();
            // Only the opacity is combined with the cascade; the background colour is used as set
            // on the panel.
            fill(self, box, {c.r, c.g, c.b, mul(panel->getBackgroundOpacity(), self.opacity)});
        }
    } else if (auto* image = dynamic_cast<ui::ImageView*>(node)) {
        pictureOrPlaceholder(self, box, m_pictures.find(image->getTexture()), image->getTexture().getName());
    } else if (auto* button = dynamic_cast<ui::Button*>(node)) {
        const engine::ImageSource& shown = button->getDisplayedTexture();
        pictureOrPlaceholder(self, box, m_pictures.find(shown), shown.getName());
        const engine::Color3B& c = button->getTitleColor();
        text(self, box, node->getAnchorPoint(), button->getTitleText(), button->getTitleFontSize(),
             {c.r, c.g, c.b, self.opacity}, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    } else if (auto* check = dynamic_cast<ui::CheckBox*>(node)) {
        pictureOrPlaceholder(self, box, m_pictures.find(check->getBackground()), check->getBackground().getName());
        if (check->isSelected()) {
            pictureOrPlaceholder(self, box, m_pictures.find(check->getCross()), check->getCross().getName());
        }
    } else if (auto* bar = dynamic_cast<ui::LoadingBar*>(node)) {
        // The whole picture is squeezed into the filled part. At 25 percent of a width of 200 that
        // part is 50 wide, starting at 0 for Direction::Left and at 150 otherwise.
        const float filled = s.width * bar->getPercent() / 100;
        const float left = bar->getDirection() == ui::LoadingBar::Direction::Left ? 0 : s.width - filled;
        pictureOrPlaceholder(self, Rect(left, 0, filled, s.height), m_pictures.find(bar->getTexture()),
                             bar->getTexture().getName());
    } else if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        const Picture p = m_pictures.find(sprite->getImageName(), sprite->getTexture(), sprite->getSpriteFrame());
        Rect area = box;
        // Without a known size a sprite takes its picture's, around its anchor.
        if ((s.width <= 0 || s.height <= 0) && p.texture) {
            const Vec2& a = node->getAnchorPoint();
            // For a 40x20 picture anchored at its centre this is a box from (-20, -10) to (20, 10)
            // in the node's space.
            area = Rect(-a.x * p.region.w, -a.y * p.region.h, static_cast<float>(p.region.w),
                        static_cast<float>(p.region.h));
        }
        pictureOrPlaceholder(self, area, p, sprite->getImageName());
    } else if (auto* label = dynamic_cast<engine::Label*>(node)) {
        const engine::Color4B& c = label->getTextColor();
        // A label has a colour and alpha of its own, and both are multiplied with the cascaded
        // values.
        text(self, box, node->getAnchorPoint(), label->getString(), label->getFontSize(),
             {mul(c.r, self.color.r), mul(c.g, self.color.g), mul(c.b, self.color.b), mul(c.a, self.opacity)},
             label->getHorizontalAlignment(), label->getVerticalAlignment());
    } else if (auto* t = dynamic_cast<ui::Text*>(node)) {
        text(self, box, node->getAnchorPoint(), t->getString(), t->getFontSize(), tint,
             t->getTextHorizontalAlignment(), t->getTextVerticalAlignment());
    } else if (auto* field = dynamic_cast<ui::TextField*>(node)) {
        text(self, box, node->getAnchorPoint(), field->getDisplayedText(), field->getFontSize(), tint,
             engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    } else if (dynamic_cast<ui::TextAtlas*>(node)) {
        atlasText(node, self);
    } else if (dynamic_cast<engine::DrawNode*>(node)) {
        polygons(node, self);
    } else if (auto* armature = dynamic_cast<engine::Armature*>(node)) {
        Rect area = box;
        // Centred on the node's origin and standing on it: x from -30 to 30, y from 0 to 60.
        if (s.width <= 0 || s.height <= 0) area = Rect(-kArmatureBox / 2, 0, kArmatureBox, kArmatureBox);
        outline(self, area, {255, 120, 0, self.opacity});
        const std::string& movement = armature->getAnimation()->getCurrentMovementID();
        const std::string caption = armature->getArmatureData().name + (movement.empty() ? "" : "\n" + movement);
        text(self, area, {0, 0}, caption, kLabelFontSize, {60, 30, 0, self.opacity}, engine::TextHAlignment::Center,
             engine::TextVAlignment::Top);
    } else if (!node->getDumpText().empty()) {
        text(self, box, node->getAnchorPoint(), node->getDumpText(), 14, tint, engine::TextHAlignment::Left,
             engine::TextVAlignment::Top);
    } else if (node->isTouchTarget() && s.width > 0 && s.height > 0) {
        // Something to tap that shows no picture of its own (a button made of a figure, say):
        // its area and name, so that a mouse finds it.
        outline(self, box, {0, 200, 255, self.opacity});
        text(self, box, {0, 0}, node->getName(), kLabelFontSize, {0, 90, 140, self.opacity},
             engine::TextHAlignment::Center, engine::TextVAlignment::Bottom);
    }
}

// The upright rectangle around the transformed box, in output pixels with y down. The minimum and
// maximum over the corners are needed because the y flip, mirroring and turning all change which
// corner comes first. At scale 1 on an output 510 high, a 100x50 box at the origin gives {0, 460,
// 100, 50}.
SDL_FRect SceneDrawer::screenRect(const Frame& self, const Rect& box) const {
    const std::array<Vec2, 4> corners{
        self.toScreen.apply(box.origin), self.toScreen.apply(Vec2(box.getMaxX(), box.getMinY())),
        self.toScreen.apply(Vec2(box.getMaxX(), box.getMaxY())), self.toScreen.apply(Vec2(box.getMinX(), box.getMaxY()))};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Grows bounds to hold this node and its descendants. bounds means nothing until any is true, so
// the caller has to start with false and check it afterwards. toScreen is that of the node's
// parent.
void SceneDrawer::stencilBounds(engine::Node* node, const AffineTransform& toScreen, SDL_FRect& bounds,
                                bool& any) const {
    Frame f;
    f.toScreen = toScreen.concat(node->getNodeToParentTransform());
    const auto add = [&](const SDL_FRect& r) {
        if (r.w <= 0 && r.h <= 0) return;
        if (!any) {
            bounds = r;
            any = true;
            return;
        }
        // The far edges are taken before bounds.x and bounds.y move, since they depend on the old
        // values.
        const float x1 = std::max(bounds.x + bounds.w, r.x + r.w);
        const float y1 = std::max(bounds.y + bounds.h, r.y + r.h);
        bounds.x = std::min(bounds.x, r.x);
        bounds.y = std::min(bounds.y, r.y);
        bounds.w = x1 - bounds.x;
        bounds.h = y1 - bounds.y;
    };
    if (const auto* draw = dynamic_cast<const engine::DrawNode*>(node)) {
        for (const engine::DrawNode::Polygon& polygon : draw->getPolygons()) {
            for (const Vec2& p : polygon.corners) {
                const Vec2 q = f.toScreen.apply(p);
                // The tiny size keeps add() from dropping the point as empty.
                add(SDL_FRect{q.x, q.y, 0.001f, 0.001f});
            }
        }
    } else {
        const engine::Size& s = node->getContentSize();
        if (s.width > 0 && s.height > 0) add(screenRect(f, Rect(0, 0, s.width, s.height)));
    }
    for (engine::Node* child : node->getChildren()) stencilBounds(child, f.toScreen, bounds, any);
}

void SceneDrawer::fill(const Frame& self, const Rect& box, const SDL_Color& color) {
    // A negative width or height must not reach the rectangle code, because screenRect() would
    // turn it into a positive one.
    if (color.a == 0 || box.size.width <= 0 || box.size.height <= 0) return;
    if (axisAligned(self.toScreen)) {
        const SDL_Rect r = snapped(screenRect(self, box));
        // An opaque fill replaces the pixels, which the software renderer does far faster than
        // blending them.
        SDL_SetRenderDrawBlendMode(m_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(m_renderer, &r);
        // outline() and the polygon borders do not set the blend mode themselves, so leaving it at
        // NONE would make their translucent lines opaque.
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    std::array<SDL_Vertex, 4> v{};
    const std::array<Vec2, 4> corners{box.origin, Vec2(box.getMaxX(), box.getMinY()), Vec2(box.getMaxX(), box.getMaxY()),
                                      Vec2(box.getMinX(), box.getMaxY())};
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 p = self.toScreen.apply(corners[i]);
        v[i] = SDL_Vertex{{p.x, p.y}, color, {0, 0}};
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, nullptr, v.data(), 4, kQuad.data(), 6);
}

// Five points, the first repeated, close the line. It is not widened by the node's scale.
void SceneDrawer::outline(const Frame& self, const Rect& box, const SDL_Color& color) {
    if (color.a == 0) return;
    const std::array<Vec2, 5> corners{box.origin, Vec2(box.getMaxX(), box.getMinY()), Vec2(box.getMaxX(), box.getMaxY()),
                                      Vec2(box.getMinX(), box.getMaxY()), box.origin};
    std::array<SDL_FPoint, 5> points{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 p = self.toScreen.apply(corners[i]);
        points[i] = {p.x, p.y};
    }
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderDrawLinesF(m_renderer, points.data(), static_cast<int>(points.size()));
}

// False means only that there is no texture. An empty box or zero opacity counts as done, so that
// the caller does not put a placeholder there.
bool SceneDrawer::picture(const Frame& self, const Rect& box, const Picture& p) {
    if (!p.texture) return false;
    if (box.size.width <= 0 || box.size.height <= 0 || self.opacity == 0) return true;
    // The modulation is stored on the texture, which nodes showing the same file share; without
    // setting it here, SDL_RenderCopy would use the previous node's values.
    SDL_SetTextureColorMod(p.texture, self.color.r, self.color.g, self.color.b);
    SDL_SetTextureAlphaMod(p.texture, self.opacity);
    const AffineTransform& t = self.toScreen;
    if (axisAligned(t)) {
        const SDL_Rect r = snapped(screenRect(self, box));
        // A negative scale mirrors the picture.
        const int flip = (t.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (t.d > 0 ? SDL_FLIP_VERTICAL : 0);
        // An upright node has a negative d because the root transform turns y over, so a positive
        // d is the mirrored case. The sign has to be read from the transform, as screenRect()
        // always gives positive sizes.
        if (flip == 0) {
            SDL_RenderCopy(m_renderer, p.texture, &p.region, &r);
        } else {
            SDL_RenderCopyEx(m_renderer, p.texture, &p.region, &r, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        return true;
    }
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(p.texture, nullptr, nullptr, &tw, &th);
    // SDL_RenderGeometry takes texture coordinates as fractions of the whole texture, not of the
    // region: x 128 and width 64 in a 512 wide sheet give 0.25 and 0.375.
    const float u0 = static_cast<float>(p.region.x) / tw, u1 = static_cast<float>(p.region.x + p.region.w) / tw;
    const float v0 = static_cast<float>(p.region.y) / th, v1 = static_cast<float>(p.region.y + p.region.h) / th;
    const std::array<Vec2, 4> corners{box.origin, Vec2(box.getMaxX(), box.getMinY()), Vec2(box.getMaxX(), box.getMaxY()),
                                      Vec2(box.getMinX(), box.getMaxY())};
    // The corners start at the bottom of the box while v runs downward in the picture, hence v1
    // comes first.
    const std::array<SDL_FPoint, 4> uv{SDL_FPoint{u0, v1}, SDL_FPoint{u1, v1}, SDL_FPoint{u1, v0}, SDL_FPoint{u0, v0}};
    std::array<SDL_Vertex, 4> v{};
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 q = t.apply(corners[i]);
        v[i] = SDL_Vertex{{q.x, q.y}, {255, 255, 255, 255}, uv[i]};
    }
    static constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, p.texture, v.data(), 4, kQuad.data(), 6);
    return true;
}

void SceneDrawer::pictureOrPlaceholder(const Frame& self, const Rect& box, const Picture& p, const std::string& name) {
    // A node with no picture name draws nothing, not even a placeholder. picture() runs only for a
    // named one, and the rest of the method only when it found no texture.
    if (name.empty() || picture(self, box, p)) return;
    if (box.size.width <= 0 || box.size.height <= 0) return;
    const SDL_Color c = placeholderColor(name);
    // A light wash: what lies under a missing picture (the ingredient a guide's dialog covers,
    // the guide's finger) stays visible through it.
    fill(self, box, withAlpha(c, mul(kPlaceholderWash, self.opacity)));
    // Half of each channel gives 60 to 119, a darker edge in the same hue as the wash.
    outline(self, box, withAlpha({static_cast<Uint8>(c.r / 2), static_cast<Uint8>(c.g / 2), static_cast<Uint8>(c.b / 2), 255},
                                 mul(220, self.opacity)));
    text(self, box, {0, 0}, shortName(name), kLabelFontSize, {40, 40, 40, mul(230, self.opacity)},
         engine::TextHAlignment::Center, engine::TextVAlignment::Center);
}

// Draws upright text even on a turned node, placed within the rectangle around its box.
void SceneDrawer::text(const Frame& self, const Rect& box, const Vec2& anchor, const std::string& s, float fontSize,
                       const engine::Color4B& color, engine::TextHAlignment h, engine::TextVAlignment v) {
    if (s.empty() || color.a == 0 || fontSize <= 0) return;
    const SDL_FRect area = screenRect(self, box);
    // Using b along with d keeps the size on a turned node: at a quarter turn d is 0 and b carries
    // the scale. Squaring also removes the sign of the y flip. A font size of 20 at scale 2 is
    // rendered at 40 pixels.
    const float scale = std::sqrt(self.toScreen.b * self.toScreen.b + self.toScreen.d * self.toScreen.d);
    const int pixels = static_cast<int>(std::lround(fontSize * scale));
    if (pixels < 4) return;
    const bool sized = area.w >= 1 && area.h >= 1;
    const TextImage image = m_texts.render(s, pixels, color, sized ? static_cast<int>(area.w) : 0, h);
    if (!image.texture) return;
    SDL_SetTextureAlphaMod(image.texture, color.a);
    float x = 0;
    float y = 0;
    if (sized) {
        // The share of the spare room that goes before the text: in an area 100 wide, an image 40
        // wide starts at 30 when centred and at 60 when right-aligned. An image larger than the
        // area makes the room negative, so centred text sticks out equally on both sides.
        const float hf = h == engine::TextHAlignment::Left ? 0 : h == engine::TextHAlignment::Center ? 0.5f : 1;
        const float vf = v == engine::TextVAlignment::Top ? 0 : v == engine::TextVAlignment::Center ? 0.5f : 1;
        x = area.x + (area.w - image.width) * hf;
        y = area.y + (area.h - image.height) * vf;
    } else {
        // A text without a box sits on its node's position by its anchor.
        const Vec2 at = self.toScreen.apply(box.origin);
        x = at.x - image.width * anchor.x;
        // The anchor counts from the bottom and the output from the top. With an anchor y of 0 the
        // image ends at the point; with 1 it starts there.
        y = at.y - image.height * (1 - anchor.y);
    }
    const SDL_FRect r{x, y, static_cast<float>(image.width), static_cast<float>(image.height)};
    SDL_RenderCopyF(m_renderer, image.texture, nullptr, &r);
}

void SceneDrawer::polygons(engine::Node* node, const Frame& self) {
    // Relies on drawSelf() having checked the type before calling; atlasText() does the same.
    const auto* draw = static_cast<engine::DrawNode*>(node);
    const auto color = [&self](const engine::Color4F& c) {
        // Clamping comes first because a value outside 0 to 1 would wrap around in the cast to a
        // byte.
        const auto byte = [](float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
        return SDL_Color{byte(c.r), byte(c.g), byte(c.b), mul(byte(c.a), self.opacity)};
    };
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<SDL_FPoint> border;
    for (const engine::DrawNode::Polygon& polygon : draw->getPolygons()) {
        // Fewer corners enclose no area, and the closing of the border below needs at least one
        // point.
        if (polygon.corners.size() < 3) continue;
        vertices.clear();
        indices.clear();
        border.clear();
        const SDL_Color fillColor = color(polygon.fill);
        for (const Vec2& corner : polygon.corners) {
            const Vec2 p = self.toScreen.apply(corner);
            vertices.push_back(SDL_Vertex{{p.x, p.y}, fillColor, {0, 0}});
            border.push_back({p.x, p.y});
        }
        // A fan from the first corner (the game's polygons are convex).
        for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
        if (fillColor.a > 0) {
            SDL_RenderGeometry(m_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
        }
        const SDL_Color b = color(polygon.border);
        // The width only switches the border on; the line is drawn equally thin for all widths.
        if (polygon.borderWidth > 0 && b.a > 0) {
            border.push_back(border.front());
            SDL_SetRenderDrawColor(m_renderer, b.r, b.g, b.b, b.a);
            SDL_RenderDrawLinesF(m_renderer, border.data(), static_cast<int>(border.size()));
        }
    }
}

void SceneDrawer::atlasText(engine::Node* node, const Frame& self) {
    const auto* atlas = static_cast<engine::ui::TextAtlas*>(node);
    const std::string& s = atlas->getString();
    const float w = atlas->getItemWidth();
    const float h = atlas->getItemHeight();
    const Picture map = m_pictures.find(atlas->getCharMap());
    const std::string& start = atlas->getStartCharMap();
    if (!map.texture || w <= 0 || h <= 0 || start.empty()) {
        // Without its character map the text is drawn with the font, at the cells' height.
        const engine::Size& size = node->getContentSize();
        text(self, Rect(0, 0, size.width, size.height), node->getAnchorPoint(), s, h > 0 ? h : 14,
             {self.color.r, self.color.g, self.color.b, self.opacity}, engine::TextHAlignment::Center,
             engine::TextVAlignment::Center);
        return;
    }
    // At least one column, since a cell wider than the map would otherwise lead to a division by
    // zero below.
    const int columns = std::max(1, static_cast<int>(map.region.w / w));
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Cells follow the byte values from the first start character on: with '0' as the start,
        // '7' is cell 7. The unsigned casts keep bytes above 127 from counting as negative.
        const int cell = static_cast<unsigned char>(s[i]) - static_cast<unsigned char>(start[0]);
        // A character before the start has no cell. Its place stays empty, because the position
        // depends on i.
        if (cell < 0) continue;
        Picture glyph = map;
        // Cells run row by row from the top left: with 10 columns of 10x16 cells, cell 12 lies at
        // (20, 16).
        glyph.region = {static_cast<int>((cell % columns) * w), static_cast<int>((cell / columns) * h),
                        static_cast<int>(w), static_cast<int>(h)};
        picture(self, Rect(i * w, 0, w, h), glyph);
    }
}

}  // namespace window
