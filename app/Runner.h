// The headless frame loop of the game: steps the director at 60 frames per second (in real time
// unless fast), feeds it script input between frames and stops when the run is over.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "app/Options.h"
#include "app/Script.h"

namespace huoguo {

class Runner {
public:
    // What the game does around the frames: afterFrame gets the simulated seconds of each frame
    // stepped; atEnd runs once on a clean end, before the requests it sends are waited for;
    // screenshot writes what the window shows to a file (false with a message when it cannot);
    // pay reports a paid order of the pack at a position of the recharge list, as the payment
    // side would (false: no such pack).
    struct Hooks {
        std::function<void(double)> afterFrame;
        std::function<void()> atEnd;
        std::function<bool(const std::string&, std::string&)> screenshot;
        std::function<bool(int pack, const std::string& order)> pay;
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
    long long m_frames = 0;
    std::optional<long long> m_frameLimit;
    bool m_quit = false;
    static std::atomic<bool> s_stopRequested;
};

}  // namespace huoguo
