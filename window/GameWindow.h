// A desktop window showing the running scene: the design area stretched to the window (exact
// fit; the window starts at the design size and can be resized), the left mouse button as the
// finger, Escape as the Back key. Closing the window asks the game to end.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Types.h"
#include "window/SceneDrawer.h"

namespace window {

class GameWindow {
public:
    // Opens the window for a design area of that size; nothing (with error set) when there is
    // no display or SDL cannot start.
    static std::unique_ptr<GameWindow> open(const engine::Size& design, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Hands the waiting mouse and key events to the director; false once the window was closed.
    bool pumpEvents();
    // Draws the director's running scene and shows it.
    void present();
    // Writes what the window shows now as a PNG file; false with error set when it cannot.
    bool saveScreenshot(const std::string& file, std::string& error) const;

    // Where a window point lands in design space (y up), for a window of that size.
    static engine::Vec2 toDesign(int x, int y, int width, int height, const engine::Size& design);

private:
    GameWindow(SDL_Window* window, SDL_Renderer* renderer, const engine::Size& design);
    engine::Vec2 mouseToDesign(int x, int y) const;

    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    engine::Size m_design;
    std::unique_ptr<SceneDrawer> m_drawer;
    bool m_pressed = false;
};

}  // namespace window
