// The window's input and screenshots on SDL's display-less video driver: the mouse reaches the
// director as touches in design space, Escape as the Back key, closing the window ends the pump,
// and a screenshot is a PNG of the window's size.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/nodes/LayerColor.h"
#include "tests/support/EngineFixture.h"
#include "window/GameWindow.h"

namespace {

using engine::Vec2;

// A node over the whole design area that takes every touch and listens to keys.
class Recorder : public engine::Node {
public:
    // The caller does not own the result: autorelease() leaves it to the node tree to keep it
    // alive, so it has to be added to a parent before frames are stepped.
    static Recorder* create() {
        auto* r = new Recorder();
        r->init();
        r->autorelease();
        return r;
    }
    bool isTouchTarget() const override { return true; }
    bool onTouchBegan(const engine::Touch& t) override {
        events.push_back("began " + where(t.location));
        return true;
    }
    void onTouchMoved(const engine::Touch& t) override { events.push_back("moved " + where(t.location)); }
    void onTouchEnded(const engine::Touch& t) override { events.push_back("ended " + where(t.location)); }
    void onTouchCancelled(const engine::Touch&) override { events.push_back("cancelled"); }
    bool isKeyListener() const override { return true; }
    // Any key but Back is recorded too, so a key that should have been dropped shows up as an
    // extra entry.
    void onKeyReleased(engine::KeyCode k) override { events.push_back(k == engine::KeyCode::Back ? "back" : "key"); }

    std::vector<std::string> events;

private:
    // The casts drop the fraction: a press at window pixel (100, 110) lands at (100.5, 399.5) and
    // reads 100,399.
    static std::string where(const Vec2& p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
};

class GameWindowTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        // The driver variable has to be set by now, because SDL reads it when its video part
        // starts. A window of the design size makes one window pixel one design unit.
        shown = window::GameWindow::open({850, 510}, error);
        ASSERT_NE(shown, nullptr) << error;
        scene = runScene();
        recorder = Recorder::create();
        recorder->setContentSize({850, 510});
        scene->addChild(recorder);
        stepFrames(1);
    }
    void TearDown() override {
        shown.reset();
        ::unsetenv("SDL_VIDEODRIVER");
        EngineFixture::TearDown();
    }
    static void push(Uint32 type, int x, int y) {
        // SDL_Event is a union, so the coordinates must go into the member that belongs to the
        // type: motion for moves, button for presses and releases.
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        // SDL copies the event into its queue, where it waits for pumpEvents(), so the local may
        // go out of scope.
        SDL_PushEvent(&e);
    }
    static void pushKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<window::GameWindow> shown;
    engine::Scene* scene = nullptr;
    Recorder* recorder = nullptr;
};

TEST(GameWindowPoints, AWindowPointLandsInDesignSpaceStretchedToTheWindow) {
    struct Case {
        int x, y, width, height;
        Vec2 design;
    };
    const Case cases[] = {
        {0, 0, 850, 510, {0.5f, 509.5f}},          // top-left pixel: design y counts up from the bottom
        {849, 509, 850, 510, {849.5f, 0.5f}},      // bottom-right pixel
        {850, 510, 1700, 1020, {425.25f, 254.75f}},  // twice the design size: halved
        {452, 255, 905, 510, {425.0f, 254.5f}},    // wider than the design: x squeezed, y kept
    };
    for (const Case& c : cases) {
        // The expected points take the centre of the pixel, scale it and flip y: (850, 510) in
        // 1700 × 1020 gives x = 850.5 / 2 = 425.25 and y = 510 − 510.5 / 2 = 254.75.
        const Vec2 p = window::GameWindow::toDesign(c.x, c.y, c.width, c.height, {850, 510});
        EXPECT_NEAR(p.x, c.design.x, 0.01f) << c.x << "," << c.y << " in " << c.width << "×" << c.height;
        EXPECT_NEAR(p.y, c.design.y, 0.01f) << c.x << "," << c.y << " in " << c.width << "×" << c.height;
    }
}

TEST_F(GameWindowTest, TheMouseTouchesEscapeIsBackAndClosingEndsThePump) {
    push(SDL_MOUSEMOTION, 10, 10);  // a move without the button pressed touches nothing
    push(SDL_MOUSEBUTTONDOWN, 100, 110);
    push(SDL_MOUSEMOTION, 200, 210);
    push(SDL_MOUSEBUTTONUP, 300, 310);
    pushKey(SDLK_a);
    pushKey(SDLK_ESCAPE);
    EXPECT_TRUE(shown->pumpEvents());
    // The whole list is compared, so the move before the press and the A key must leave no entry,
    // and one pump must deliver everything in the order it was queued.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"began 100,399", "moved 200,299", "ended 300,199", "back"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(shown->pumpEvents());
}

TEST_F(GameWindowTest, AScreenshotIsAPngOfWhatTheWindowShows) {
    scene->addChild(engine::LayerColor::create({255, 0, 0, 255}, 425, 510));
    shown->present();
    // The process id in the name keeps test runs at the same time from overwriting each other's
    // file.
    const std::string file =
        (std::filesystem::temp_directory_path() / ("window_shot_" + std::to_string(::getpid()) + ".png")).string();
    std::string error;
    ASSERT_TRUE(shown->saveScreenshot(file, error)) << error;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // A PNG may load in another pixel layout; after the conversion each pixel is one 32-bit word,
    // and pitch / 4 is the row's length in words.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(shot->w, 850);
    EXPECT_EQ(shot->h, 510);
    const auto* px = static_cast<const Uint32*>(shot->pixels);
    Uint8 r = 0, g = 0, b = 0;
    // The layer is 425 wide, so column 100 lies in it and column 700 beyond it; row 255 is halfway
    // down.
    SDL_GetRGB(px[255 * (shot->pitch / 4) + 100], shot->format, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{255, 0, 0})) << "the left half is the red layer";
    SDL_GetRGB(px[255 * (shot->pitch / 4) + 700], shot->format, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{0, 0, 0})) << "the right half is empty";
    SDL_FreeSurface(shot);
    std::filesystem::remove(file);

    EXPECT_FALSE(shown->saveScreenshot("/nonexistent-dir/shot.png", error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
}

}  // namespace
