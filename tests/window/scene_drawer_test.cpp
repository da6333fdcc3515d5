// The scene drawer on the software renderer, without a display: small scenes drawn into a
// picture in memory and read back pixel by pixel, one table row a behaviour (y up, exact fit,
// opacity and its cascade, order below and above the parent, clipping, placeholders, pictures,
// polygons, texts).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/nodes/ClippingNode.h"
#include "engine/ui/nodes/DrawNode.h"
#include "engine/ui/nodes/LayerColor.h"
#include "engine/ui/nodes/Sprite.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Text.h"
#include "tests/support/EngineFixture.h"
#include "window/SceneDrawer.h"

namespace {

using engine::Color4B;
using engine::Vec2;

// Every output is 510 pixels high, so only the width is ever stretched. On an 850 wide output one
// design unit is one pixel, and design height y is the edge above output row 510 - y: a layer from
// y 0 to 50 fills rows 460 to 509.
constexpr engine::Size kDesign{850, 510};
constexpr SDL_Color kBlack{0, 0, 0, 255};
constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kGreen{0, 255, 0, 255};
constexpr SDL_Color kBlue{0, 0, 255, 255};

// x and y place the lower left corner in the parent's coordinates, with y up.
engine::LayerColor* layer(const Color4B& c, float x, float y, float w, float h) {
    engine::LayerColor* l = engine::LayerColor::create(c, w, h);
    l->setPosition(x, y);
    return l;
}

// What a row expects of the output: one pixel of a colour (give or take 3 per channel, or 90
// where the colour shows through something drawn over it), every pixel of an area black, or
// some pixel of an area lit.
struct Probe {
    enum class Kind { Pixel, Through, Dark, Lit };
    Kind kind;
    // In output pixels with y down from the top, unlike the design coordinates the scenes are
    // built in.
    SDL_Rect area;
    // Read only for Pixel and Through; Dark and Lit go by brightness, so dark() and lit() leave it
    // at its default.
    SDL_Color color = kBlack;
};
Probe pixel(int x, int y, SDL_Color c) { return {Probe::Kind::Pixel, {x, y, 1, 1}, c}; }
Probe through(int x, int y, SDL_Color c) { return {Probe::Kind::Through, {x, y, 1, 1}, c}; }
Probe dark(int x, int y, int w, int h) { return {Probe::Kind::Dark, {x, y, w, h}}; }
Probe lit(int x, int y, int w, int h) { return {Probe::Kind::Lit, {x, y, w, h}}; }

struct Case {
    const char* what;
    // 850 keeps the design scale. The one row with 905 tests the stretch: design x 425 lands at
    // 425 × 905 / 850 = 452.5, so its probes stay clear of that edge, dark up to 449 and blue from
    // 455.
    int width;  // of the output; its height is 510
    // Called by check() once the director is reset and a new scene runs, so the nodes are made for
    // that scene and not while the table is being set up.
    std::function<void(engine::Scene*)> build;
    std::vector<Probe> probes;
};

class SceneDrawerTest : public engine::testing::EngineFixture {
protected:
    // The process id in the directory's name keeps test processes running at the same time out of
    // each other's files. The resource root is set after the base fixture's own set-up.
    void SetUp() override {
        EngineFixture::SetUp();
        m_resources = std::filesystem::temp_directory_path() / ("drawer_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_resources);
        engine::FileUtils::getInstance()->setResourceRoot(m_resources.string());
    }
    void TearDown() override {
        std::filesystem::remove_all(m_resources);
        EngineFixture::TearDown();
    }

    // A picture file of the test's resource root, w × h of one colour.
    void writePicture(const std::string& name, int w, int h, SDL_Color c) const {
        // 32 bits with an alpha channel, so the colour's alpha goes into the PNG along with its
        // red, green and blue.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        ASSERT_EQ(IMG_SavePNG(s, (m_resources / name).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    // Draws the scene that build makes into an output of width × 510 and checks the probes.
    void check(const Case& c) {
        SCOPED_TRACE(c.what);
        // Starts each row from a fresh director, so nothing of the previous row's scene can show
        // up in this picture.
        director()->reset();
        engine::Scene* scene = runScene();
        c.build(scene);
        // SDL fills a new surface with zeros, so pixels that nothing draws on read as black, which
        // is what the Dark probes count on.
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, c.width, 510, 32, SDL_PIXELFORMAT_ARGB8888);
        // Renders straight into the surface's memory, so no window is needed and the result can be
        // read from out->pixels.
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(out);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        {
            // The block ends the drawer's life before SDL_DestroyRenderer below, because it works
            // with that renderer and must not outlast it.
            window::SceneDrawer drawer(renderer, kDesign);
            drawer.draw(scene);
            // SDL may queue drawing commands; presenting carries them out, so the surface is
            // complete before the probes read it.
            SDL_RenderPresent(renderer);
        }
        const auto at = [out](int x, int y) {
            Uint8 r = 0, g = 0, b = 0;
            // The pitch is a row's length in bytes and may include padding, so a row is stepped by
            // pitch / 4 pixels of 4 bytes and not by the width.
            const auto* row = static_cast<const Uint32*>(out->pixels) + y * (out->pitch / 4);
            SDL_GetRGB(row[x], out->format, &r, &g, &b);
            return SDL_Color{r, g, b, 255};
        };
        for (const Probe& p : c.probes) {
            bool anyLit = false;
            for (int y = p.area.y; y < p.area.y + p.area.h; ++y) {
                for (int x = p.area.x; x < p.area.x + p.area.w; ++x) {
                    const SDL_Color got = at(x, y);
                    // A pixel is lit when its three channels add up to more than 60, so (20, 20,
                    // 20) still passes as dark while a pure blue of 61 is lit.
                    const bool isLit = got.r + got.g + got.b > 60;
                    anyLit = anyLit || isLit;
                    if (p.kind == Probe::Kind::Dark) {
                        EXPECT_FALSE(isLit) << "lit at " << x << "," << y;
                        // Leaves only the current row of pixels, so a wrongly lit area reports at
                        // most one failure per row instead of one per pixel.
                        if (isLit) break;
                    }
                    if (p.kind == Probe::Kind::Pixel || p.kind == Probe::Kind::Through) {
                        // 3 absorbs rounding in blending and scaling. With 90, a red background
                        // may drop to 165 and its green and blue rise to 90 under a placeholder,
                        // and still pass.
                        const int near = p.kind == Probe::Kind::Pixel ? 3 : 90;
                        EXPECT_NEAR(got.r, p.color.r, near) << "red at " << x << "," << y;
                        EXPECT_NEAR(got.g, p.color.g, near) << "green at " << x << "," << y;
                        EXPECT_NEAR(got.b, p.color.b, near) << "blue at " << x << "," << y;
                    }
                }
            }
            // Judged only after the whole area has been read, since a single lit pixel anywhere in
            // it is enough.
            if (p.kind == Probe::Kind::Lit) {
                EXPECT_TRUE(anyLit) << "nothing drawn in " << p.area.x << "," << p.area.y << " " << p.area.w << "×"
                                    << p.area.h;
            }
        }
        // The renderer goes first because it draws into the surface freed on the next line.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(out);
    }

    std::filesystem::path m_resources;
};

TEST_F(SceneDrawerTest, DrawsTheNodeTreeAsTheGameWouldShowIt) {
    // Ten by six and magenta: the uneven sides let the sprite row tell the picture's own size, and
    // no other row draws in this colour.
    writePicture("pic.png", 10, 6, SDL_Color{255, 0, 255, 255});
    const std::vector<Case> cases = {
        {"a colour layer fills its area, design y up from the bottom", 850,
         [](engine::Scene* s) { s->addChild(layer({255, 0, 0, 255}, 0, 0, 100, 50)); },
         {pixel(50, 485, kRed), pixel(99, 460, kRed), dark(0, 0, 850, 455), dark(105, 460, 700, 50)}},
        {"the design area is stretched to the output (exact fit)", 905,
         [](engine::Scene* s) { s->addChild(layer({0, 0, 255, 255}, 425, 0, 425, 510)); },
         {pixel(455, 10, kBlue), pixel(904, 509, kBlue), dark(0, 0, 450, 510)}},
        {"opacity blends with what lies under", 850,
         [](engine::Scene* s) {
             s->addChild(layer({255, 255, 255, 255}, 0, 0, 100, 100));
             // Black at 128 of 255 leaves 127/255 of the white below it, so each channel comes out
             // at 255 × 127 / 255 = 127.
             s->addChild(layer({0, 0, 0, 128}, 0, 0, 100, 100));
         },
         {pixel(50, 460, SDL_Color{127, 127, 127, 255})}},
        {"a parent's opacity reaches its children only when it cascades", 850,
         [](engine::Scene* s) {
             // Two fully transparent parents, each with an opaque green child: at x 0 the opacity
             // cascades and the child vanishes, at x 200 it does not and the child stays solid
             // green.
             for (const bool cascade : {true, false}) {
                 engine::Node* parent = engine::Node::create();
                 parent->setOpacity(0);
                 parent->setCascadeOpacityEnabled(cascade);
                 parent->setPosition(cascade ? 0 : 200, 0);
                 parent->addChild(layer({0, 255, 0, 255}, 0, 0, 100, 100));
                 s->addChild(parent);
             }
         },
         {dark(0, 410, 100, 100), pixel(250, 460, kGreen)}},
        {"children below zero lie under their parent, the others above it", 850,
         [](engine::Scene* s) {
             // Child and parent cover exactly the same square, so the visible colour depends on
             // the drawing order alone: red on the left, where the child has z -1, and green on
             // the right, where it has z 1.
             for (const int z : {-1, 1}) {
                 engine::LayerColor* parent = layer({255, 0, 0, 255}, z < 0 ? 0 : 200, 0, 100, 100);
                 parent->addChild(layer({0, 255, 0, 255}, 0, 0, 100, 100), z);
                 s->addChild(parent);
             }
         },
         {pixel(50, 460, kRed), pixel(250, 460, kGreen)}},
        {"a hidden node hides its children", 850,
         [](engine::Scene* s) {
             engine::Node* parent = engine::Node::create();
             parent->setVisible(false);
             // The child fills the whole design area, so a single pixel drawn in spite of the
             // hidden parent would fail the row.
             parent->addChild(layer({255, 0, 0, 255}, 0, 0, 850, 510));
             s->addChild(parent);
         },
         {dark(0, 0, 850, 510)}},
        {"a clipping panel shows its children only inside it", 850,
         [](engine::Scene* s) {
             engine::ui::Panel* panel = engine::ui::Panel::create();
             panel->setContentSize({100, 100});
             panel->setPosition(100, 100);
             panel->setClippingEnabled(true);
             // The child spans 0 to 300 in the scene and sticks out 100 on every side of the
             // panel, which covers 100 to 200, or output rows 310 to 409. Without clipping it
             // would light the dark areas around the panel.
             panel->addChild(layer({0, 255, 0, 255}, -100, -100, 300, 300));
             s->addChild(panel);
         },
         {pixel(150, 360, kGreen), dark(0, 0, 99, 510), dark(201, 0, 649, 510), dark(100, 0, 100, 309)}},
        {"a clipping node shows its children inside its stencil, inverted outside it", 850,
         [](engine::Scene* s) {
             for (const bool inverted : {false, true}) {
                 engine::DrawNode* stencil = engine::DrawNode::create();
                 // Given in the clipping node's own coordinates, so the stencil moves with the
                 // node: the inverted copy at x 400 has its hole at 500 to 600, and the blue must
                 // show to the left, to the right and below it.
                 const std::array<Vec2, 4> square{Vec2(100, 100), Vec2(200, 100), Vec2(200, 200), Vec2(100, 200)};
                 stencil->drawPolygon(square, {1, 1, 1, 1}, 0, {});
                 engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
                 clip->setInverted(inverted);
                 clip->setPosition(inverted ? 400 : 0, 0);
                 clip->addChild(layer({0, 0, 255, 255}, 0, 0, 300, 300));
                 s->addChild(clip);
             }
         },
         {pixel(150, 360, kBlue), dark(0, 210, 90, 90), dark(210, 210, 90, 90),
          dark(510, 320, 80, 80), pixel(450, 360, kBlue), pixel(650, 260, kBlue), pixel(550, 450, kBlue)}},
        {"a picture that is not in the resources is a placeholder of the node's size", 850,
         [](engine::Scene* s) {
             engine::ui::ImageView* image = engine::ui::ImageView::create("ui/no_such_picture.png");
             image->setContentSize({80, 40});
             // Centred on (400, 300), the box covers x 360 to 440 and output rows 190 to 229. The
             // lit probe stays one pixel inside it, and the dark ones keep 5 pixels away from its
             // edges.
             image->setAnchorPoint({0.5f, 0.5f});
             image->setPosition(400, 300);
             s->addChild(image);
         },
         {lit(361, 191, 78, 38), dark(0, 0, 355, 510), dark(445, 0, 405, 510), dark(355, 235, 90, 275)}},
        {"a placeholder lets what lies under it show", 850,
         [](engine::Scene* s) {
             // A red background over the whole design area; the Through probes near two opposite
             // corners of the placeholder must still be close to red, while the plain pixel
             // outside it must match exactly.
             s->addChild(layer({255, 0, 0, 255}, 0, 0, 850, 510));
             engine::ui::ImageView* image = engine::ui::ImageView::create("ui/no_such_picture.png");
             image->setContentSize({80, 40});
             image->setAnchorPoint({0.5f, 0.5f});
             image->setPosition(400, 300);
             s->addChild(image);
         },
         {through(365, 195, kRed), through(434, 225, kRed), pixel(100, 100, kRed)}},
        {"a picture from the resources is drawn, a sprite at its picture's size", 850,
         [](engine::Scene* s) {
             // No content size is set, so the sprite has to take 10 × 6 from the file. Centred on
             // (600, 100) it covers x 595 to 604 and rows 407 to 412, which puts the probe at
             // (596, 408) just inside its upper left corner.
             engine::Sprite* sprite = engine::Sprite::create("pic.png");
             sprite->setAnchorPoint({0.5f, 0.5f});
             sprite->setPosition(600, 100);
             s->addChild(sprite);
         },
         {pixel(600, 410, SDL_Color{255, 0, 255, 255}), pixel(596, 408, SDL_Color{255, 0, 255, 255}),
          dark(0, 0, 590, 510), dark(610, 0, 240, 510)}},
        {"a polygon is filled", 850,
         [](engine::Scene* s) {
             engine::DrawNode* draw = engine::DrawNode::create();
             // The slanted side runs along x + y = 200. The dark probe starts at x 120 and ends
             // above design y 120, so it lies beyond that side but within the bounding box, and a
             // filled rectangle would fail.
             const std::array<Vec2, 3> triangle{Vec2(0, 0), Vec2(200, 0), Vec2(0, 200)};
             draw->drawPolygon(triangle, {1, 1, 0, 1}, 0, {});
             s->addChild(draw);
         },
         {pixel(20, 490, SDL_Color{255, 255, 0, 255}), dark(120, 310, 80, 80)}},
        {"a text is drawn in its box", 850,
         [](engine::Scene* s) {
             engine::ui::Text* text = engine::ui::Text::create("火锅 123", "", 24);
             // The box covers x 300 to 500 and output rows 170 to 209. The probe asks only for
             // some lit pixel in it, because the exact glyph shapes depend on the installed font.
             text->setContentSize({200, 40});
             text->setAnchorPoint({0, 0});
             text->setPosition(300, 300);
             s->addChild(text);
         },
         {lit(300, 170, 200, 40), dark(0, 0, 295, 510), dark(505, 0, 345, 510)}},
    };
    // A failed expectation does not stop the loop, and the trace that check() sets names the row
    // it came from.
    for (const Case& c : cases) check(c);
}

// Stands apart from the drawing rows so that a machine without a suitable font is reported as
// such, with the package to install, and not only as a text that was not drawn.
TEST(SceneDrawerFont, ACjkFontIsInstalled) {
    EXPECT_FALSE(window::TextPainter::findFont().empty()) << "install fonts-wqy-microhei (cmake/install-deps.sh)";
}

}  // namespace
