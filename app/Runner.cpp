/*
 * Drives the game frame by frame. Each round runs the script commands that are due, checks whether
 * the run is over, plays a turn if a play command is active, then steps the director and calls the
 * hooks. Waiting is counted in frames: wait and play set m_waitFrames, each stepped frame takes
 * one off, and no further command runs until it is zero. A clean end goes through a closing phase
 * that keeps stepping frames while requests are pending; a failed command returns at once without
 * it.
 */
#include "app/Runner.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NodeFinder.h"
#include "engine/core/Scene.h"
#include "engine/core/TreeDump.h"
#include "engine/services/HttpClient.h"

namespace huoguo {
namespace {

using engine::Director;

// The longest a clean end waits for the answers of the requests in flight.
constexpr double kEndWaitSeconds = 5.0;
// The longest a fast run holds a frame for an answer (beyond the requests' own time-outs).
constexpr double kAnswerWaitSeconds = 60.0;
// Frames between a play command's turns (a quarter second).
constexpr long long kPlayTurnFrames = 15;

// Whole frames covering seconds (a hair under a frame boundary counts as on it).
long long framesFor(double seconds, double interval) {
    // With a frame of 1/60 s, 0.5 s gives 30 frames and 0.51 s gives 30.6, rounded up to 31.
    // Without the small subtraction, a quotient that rounding left just above 30 would cost an
    // extra frame.
    return static_cast<long long>(std::ceil(seconds / interval - 1e-9));
}

}  // namespace

std::atomic<bool> Runner::s_stopRequested{false};

Runner::Runner(const Options& options, std::optional<Script> script, Hooks hooks)
    : m_options(options), m_script(std::move(script)), m_hooks(std::move(hooks)) {
    if (m_options.seconds) {
        // Zero seconds gives a limit of 0: the commands before the first wait still run, but the
        // main loop steps no frame.
        m_frameLimit = framesFor(*m_options.seconds, Director::getInstance()->getAnimationInterval());
    }
}

void Runner::requestStop() { s_stopRequested = true; }

int Runner::run() {
    Director* director = Director::getInstance();
    const double interval = director->getAnimationInterval();
    const auto frameTime = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(interval));
    auto deadline = std::chrono::steady_clock::now();
    while (true) {
        // Commands come before the end check, so a quit, or a last command that is no wait, ends
        // the run without another frame.
        if (!runCommands()) return 1;
        if (isOver()) break;
        // A fast run holds the frame while a request is in flight, so answers arrive at frames
        // that depend on the run alone and a seeded run replays.
        if (m_options.fast) waitForAnswers();
        if (m_playFrame) playFrame();
        if (m_hooks.beforeFrame) m_hooks.beforeFrame();
        step(interval);
        ++m_frames;
        // Counted down after the step, so a wait of 30 frames lets exactly 30 frames pass before
        // the next command.
        if (m_waitFrames > 0) --m_waitFrames;
        if (!m_options.fast) {
            // Real-time pacing; after a long stall the schedule restarts instead of racing.
            deadline += frameTime;
            const auto now = std::chrono::steady_clock::now();
            // Up to ten frames of delay are caught up by sleeping less or not at all; beyond that
            // the lost time is dropped.
            if (deadline < now - 10 * frameTime) deadline = now;
            std::this_thread::sleep_until(deadline);
        }
    }
    engine::Log::info("stopped after ", m_frames, " frames (", m_frames * interval, " s)");
    finish();
    return 0;
}

// Shared by the main loop and finish, so whatever afterFrame does for a frame also happens while
// the last answers are awaited.
void Runner::step(double interval) {
    Director::getInstance()->step(static_cast<float>(interval));
    if (m_hooks.afterFrame) m_hooks.afterFrame(interval);
}

void Runner::waitForAnswers() {
    // A steady clock is used because this limit is in real time, apart from the simulated time of
    // the run.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(kAnswerWaitSeconds);
    while (engine::HttpClient::getInstance()->getInFlightCount() > 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Runner::finish() {
    // Must come before the loop, which would otherwise not wait for the requests that atEnd sends.
    if (m_hooks.atEnd) m_hooks.atEnd();
    Director* director = Director::getInstance();
    const double interval = director->getAnimationInterval();
    const auto frameTime = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(interval));
    // The answers are still applied, so the snapshot of what the server accepted is kept.
    const long long limit = framesFor(kEndWaitSeconds, interval);
    // At 60 frames per second the limit is 300 frames. The sleep applies to fast runs too, since
    // answers take real time to arrive. These frames are not added to m_frames.
    for (long long i = 0; i < limit && engine::HttpClient::getInstance()->getPendingCount() > 0; ++i) {
        std::this_thread::sleep_for(frameTime);
        step(interval);
    }
}

bool Runner::isOver() const {
    if (m_quit || s_stopRequested || Director::getInstance()->hasEnded()) return true;
    if (m_frameLimit && m_frames >= *m_frameLimit) return true;
    // A finished script ends the run unless a duration was given.
    const bool scriptDone = m_script && m_next >= m_script->commands().size() && m_waitFrames == 0;
    // With a frame limit, a finished script leaves the game running without input until the limit
    // is reached.
    return scriptDone && !m_frameLimit;
}

void Runner::playFrame() {
    // The counter starts at 1 because execute has already played the first turn. Later turns fall
    // on the frames where it reads 15, 30, 45 and so on.
    if ((*m_playFrame)++ % kPlayTurnFrames != 0) return;
    if (m_hooks.playTurn && m_hooks.playTurn()) return;
    engine::Log::info("play: the level has ended");
    m_playFrame.reset();
    // Drops the rest of the play time, so the next command runs before the following frame instead
    // of waiting it out.
    m_waitFrames = 0;
}

bool Runner::fail(const ScriptCommand& cmd, const std::string& why) const {
    std::cerr << "huoguo: " << m_options.scriptFile << ": line " << cmd.line << ": " << why << '\n';
    return false;
}

bool Runner::runCommands() {
    if (!m_script) return true;
    // A zero wait means the play command has used up its frames, so its turns stop before the next
    // command starts.
    if (m_waitFrames == 0) m_playFrame.reset();
    const auto& commands = m_script->commands();
    // Commands that set no wait run one after another between the same two frames. m_next moves on
    // before the command is executed, so none runs twice.
    while (m_waitFrames == 0 && !m_quit && m_next < commands.size()) {
        if (!execute(commands[m_next++])) return false;
    }
    return true;
}

bool Runner::execute(const ScriptCommand& cmd) {
    using Kind = ScriptCommand::Kind;
    Director* director = Director::getInstance();
    switch (cmd.kind) {
        case Kind::Wait:
            m_waitFrames = framesFor(cmd.seconds, director->getAnimationInterval());
            return true;
        case Kind::Play:
            // Plays the first turn at once, which also shows whether there is a level to play; if
            // not, the script fails here.
            if (!m_hooks.playTurn || !m_hooks.playTurn()) return fail(cmd, "play: no level is being played");
            m_waitFrames = framesFor(cmd.seconds, director->getAnimationInterval());
            m_playFrame = 1;
            return true;
        case Kind::Tap:
            if (engine::tapNodeByName(cmd.name)) return true;
            return fail(cmd, "tap: no visible node " + std::string(cmd.name.find('/') == std::string::npos ? "named" : "at") +
                                 " '" + cmd.name + "'");
        case Kind::Touch:
            // Both phases are sent at the same point with no frame between them.
            director->touch(engine::TouchPhase::Began, cmd.point);
            director->touch(engine::TouchPhase::Ended, cmd.point);
            return true;
        case Kind::Drag:
            engine::dragBetween(cmd.point, cmd.to);
            return true;
        case Kind::Follow: {
            // This text is reported when no hook is set; a hook that finds no target can replace
            // it with its own reason.
            std::string why = "no guide is running";
            const std::optional<engine::Vec2> at = m_hooks.guideTarget ? m_hooks.guideTarget(why) : std::nullopt;
            if (!at) return fail(cmd, "follow: " + why);
            director->touch(engine::TouchPhase::Began, *at);
            director->touch(engine::TouchPhase::Ended, *at);
            return true;
        }
        case Kind::Key:
            director->key(cmd.key);
            return true;
        case Kind::Dump:
            std::cout << "--- dump at " << m_frames * director->getAnimationInterval() << " s\n"
                      << engine::dumpVisibleTree(director->getRunningScene(), engine::DumpDetail::Geometry)
                      << (m_hooks.describe ? m_hooks.describe() : "") << std::flush;
            return true;
        case Kind::Shot: {
            // The default reason for a run without a screenshot hook; the hook overwrites it when
            // saving fails.
            std::string error = "shot needs --window";
            if (m_hooks.screenshot && m_hooks.screenshot(cmd.name, error)) return true;
            return fail(cmd, error);
        }
        case Kind::Quit:
            m_quit = true;
            return true;
        case Kind::Pay:
            if (m_hooks.pay && m_hooks.pay(cmd.pack, cmd.name)) return true;
            return fail(cmd, "pay: no pack " + std::to_string(cmd.pack) + " in the recharge list");
    }
    return true;
}

}  // namespace huoguo
