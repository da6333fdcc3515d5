/*
 * Delivers finished log lines to a replaceable sink, or to standard error when none is set. One
 * mutex guards the sink and the output, while the minimum level is an atomic read without it.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

// Built on first use, so logging works even during static initialisation elsewhere.
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

Log::Sink& sink() {
    static Log::Sink s;
    return s;
}

std::atomic<LogLevel>& minLevel() {
    static std::atomic<LogLevel> level{LogLevel::Info};
    return level;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::write(LogLevel level, std::string_view line) {
    // Held while the sink runs, so a sink must not log or call setSink itself.
    const std::lock_guard lock(sinkMutex());
    if (sink()) {
        sink()(level, line);
        return;
    }
    std::cerr << '[' << levelName(level) << "] " << line << '\n';
}

void Log::setSink(Sink s) {
    const std::lock_guard lock(sinkMutex());
    sink() = std::move(s);
}

void Log::setMinLevel(LogLevel level) { minLevel() = level; }

LogLevel Log::getMinLevel() { return minLevel(); }

}  // namespace engine
