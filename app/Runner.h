// The headless frame loop of the game: steps the director at 60 frames per second (in real time
// unless fast), feeds it script input between frames and stops when the run is over.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "app/Options.h"
#include "engine/base/Types.h"
#include "app/Script.h"

namespace huoguo {

class Runner {
public:
    // What the game does around the frames: afterFrame gets the simulated seconds of each frame
    // stepped; atEnd runs once on a clean end, before the requests it sends are waited for;
    // screenshot writes what the window shows to a file (false with a message when it cannot);
    // pay reports a paid order of the pack at a position of the recharge list, as the payment
    // side would (false: no such pack); beforeFrame runs before each frame is stepped, when no
    // request of a fast run is in flight; guideTarget gives the point the running guide waits
    // to be tapped on (nothing, with the reason, when none waits); playTurn plays a quarter
    // second of the level on screen (false when no level is being played); describe adds lines
    // to a dump.
    struct Hooks {
        std::function<void(double)> afterFrame;
        std::function<void()> atEnd;
        std::function<bool(const std::string&, std::string&)> screenshot;
        std::function<bool(int pack, const std::string& order)> pay;
        std::function<void()> beforeFrame;
        std::function<std::optional<engine::Vec2>(std::string& why)> guideTarget;
        std::function<bool()> playTurn;
        std::function<std::string()> describe;
    };

    Runner(const Options& options, std::optional<Script> script, Hooks hooks = {});

    // Runs until quit, the end of the script, --seconds, or the game ending; returns the exit
    // code (0 on a clean end, 1 when a script command fails).
    int run();
    // Asks the loop to end after the current frame (safe from a signal handler).
    static void requestStop();

private:
    // Runs script commands up to the next wait; false (with a message) when one fails.
    bool runCommands();
    bool execute(const ScriptCommand& cmd);
    // Prints why the command failed, with its line; returns false.
    bool fail(const ScriptCommand& cmd, const std::string& why) const;
    // A play command's turn, every quarter second of its frames; ends it when the level ends.
    void playFrame();
    bool isOver() const;
    // Runs atEnd and steps frames until the requests in flight are answered (a few seconds at most).
    void finish();
    // Steps one frame.
    void step(double interval);
    // Waits in real time until every request sent has its completion posted (bounded).
    void waitForAnswers();

    Options m_options;
    std::optional<Script> m_script;
    Hooks m_hooks;
    std::size_t m_next = 0;
    long long m_waitFrames = 0;
    // Frames into the running play command (none while no play runs).
    std::optional<long long> m_playFrame;
    long long m_frames = 0;
    std::optional<long long> m_frameLimit;
    bool m_quit = false;
    static std::atomic<bool> s_stopRequested;
};

}  // namespace huoguo
