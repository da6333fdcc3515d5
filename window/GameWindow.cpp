/*
 * Puts an SDL window around the director. Opening brings up video, window and renderer in that
 * order and undoes the earlier steps when a later one fails, so an object exists only with both
 * handles valid. Events flow inwards through pumpEvents(), which turns mouse and Escape events
 * into touches and keys for the director; pictures flow outwards through present(), which has the
 * drawer paint the running scene and then shows it. The design size links both ways, since mouse
 * points are mapped back into the area the drawer stretches over the output. Destruction shuts SDL
 * down as a whole, so two such windows must not live at once.
 */
#include "window/GameWindow.h"

#include <SDL_image.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace window {

std::unique_ptr<GameWindow> GameWindow::open(const engine::Size& design, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to a window nobody sees; that is only wanted when asked
    // for by name (SDL_VIDEODRIVER, as the tests do).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER=dummy the dummy driver passes here; with the variable unset, or naming
    // another driver, the same driver ends in the error.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = "cannot open a window: no display (set DISPLAY or WAYLAND_DISPLAY)";
        SDL_Quit();
        return nullptr;
    }
    SDL_Window* w = SDL_CreateWindow("huoguo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     static_cast<int>(design.width), static_cast<int>(design.height),
                                     SDL_WINDOW_RESIZABLE);
    if (!w) {
        // The message is copied before SDL_Quit, because SDL_GetError returns SDL's own buffer,
        // which later calls may overwrite.
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        SDL_DestroyWindow(w);
        SDL_Quit();
        return nullptr;
    }
    // Zeroed first, so that a failed query leaves the name null and the log shows "?".
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    engine::Log::info("window: ", SDL_GetCurrentVideoDriver(), " video, ", info.name ? info.name : "?", " renderer");
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<GameWindow>(new GameWindow(w, r, design));
}

GameWindow::GameWindow(SDL_Window* window, SDL_Renderer* renderer, const engine::Size& design)
    : m_window(window), m_renderer(renderer), m_design(design),
      m_drawer(std::make_unique<SceneDrawer>(renderer, design)) {}

GameWindow::~GameWindow() {
    // The drawer goes first: its picture cache destroys textures of this renderer, which must
    // still exist then. Left to the member destructors, that would happen after this body has
    // already destroyed the renderer.
    m_drawer.reset();
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
    SDL_Quit();
}

// Half a pixel is added to aim at the pixel's centre. For a 960x640 design in a 480x320 window,
// the top-left pixel (0, 0) gives x = 0.5 * 2 = 1 and y = 640 - 0.5 * 2 = 639. A window without
// area gives a default point instead of a division by zero.
engine::Vec2 GameWindow::toDesign(int x, int y, int width, int height, const engine::Size& design) {
    if (width <= 0 || height <= 0) return {};
    return {(x + 0.5f) * design.width / width, design.height - (y + 0.5f) * design.height / height};
}

engine::Vec2 GameWindow::mouseToDesign(int x, int y) const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return toDesign(x, y, w, h, m_design);
}

bool GameWindow::pumpEvents() {
    engine::Director* director = engine::Director::getInstance();
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // m_pressed pairs each Began with one Ended or Cancelled; a second press without a
                // release between is dropped.
                if (e.button.button == SDL_BUTTON_LEFT && !m_pressed) {
                    m_pressed = true;
                    director->touch(engine::TouchPhase::Began, mouseToDesign(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (m_pressed) director->touch(engine::TouchPhase::Moved, mouseToDesign(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && m_pressed) {
                    m_pressed = false;
                    director->touch(engine::TouchPhase::Ended, mouseToDesign(e.button.x, e.button.y));
                }
                break;
            // Acting on release gives one Back per press, since a held key repeats only its
            // key-down events.
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE) director->key(engine::KeyCode::Back);
                break;
            case SDL_WINDOWEVENT:
                // A finger that leaves with the focus is lifted as a cancel.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && m_pressed) {
                    // Cleared here so that a release arriving later is not reported as Ended after
                    // the cancel.
                    m_pressed = false;
                    director->touch(engine::TouchPhase::Cancelled, {});
                }
                break;
            default:
                break;
        }
    }
    return open;
}

void GameWindow::present() {
    m_drawer->draw(engine::Director::getInstance()->getRunningScene());
    SDL_RenderPresent(m_renderer);
}

bool GameWindow::saveScreenshot(const std::string& file, std::string& error) const {
    // The picture is drawn afresh, since what was presented may be gone from the back buffer.
    m_drawer->draw(engine::Director::getInstance()->getRunningScene());
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The chain stops at the first failure, so pixels are neither read into nor saved from a null
    // surface. The format must be the one the surface was created with, or the channels would be
    // mixed up.
    bool ok = surface && SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                              surface->pitch) == 0;
    ok = ok && IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) error = "cannot write the screenshot '" + file + "': " + SDL_GetError();
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

}  // namespace window
