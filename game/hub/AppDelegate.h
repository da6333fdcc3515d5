// The game's entry points, called by the runner on the game thread: the launch, and the
// application going to the background and coming back.
#pragma once

class AppDelegate {
public:
    AppDelegate() = delete;

    // Fixes the screen geometry and frame rate, reads the edition from the Java side, picks
    // the login route and runs the hub's scene; true when the game is running.
    static bool launch();
    // Stops the frame loop and pauses the background music.
    static void didEnterBackground();
    // Restarts the frame loop and the music and asks the server for the time again.
    static void willEnterForeground();
    // A clean end of the game: sends the changes the server has not acknowledged, once.
    static void willTerminate();
};
