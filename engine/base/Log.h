// The engine log: one line per event, with a level. Values are joined with operator<<, so no
// text is ever used as a format string.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    template <class... Args>
    static void debug(const Args&... args) { emit(LogLevel::Debug, args...); }
    template <class... Args>
    static void info(const Args&... args) { emit(LogLevel::Info, args...); }
    template <class... Args>
    static void warn(const Args&... args) { emit(LogLevel::Warn, args...); }
    template <class... Args>
    static void error(const Args&... args) { emit(LogLevel::Error, args...); }

    // Writes one finished line (thread-safe).
    static void write(LogLevel level, std::string_view line);
    // Sends lines to sink instead of standard error; an empty sink restores standard error.
    static void setSink(Sink sink);
    // Lines below this level are dropped (default Info).
    static void setMinLevel(LogLevel level);
    static LogLevel getMinLevel();
    // The values joined as text.
    template <class... Args>
    static std::string join(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }

private:
    template <class... Args>
    static void emit(LogLevel level, const Args&... args) {
        if (level < getMinLevel()) return;
        write(level, join(args...));
    }
};

}  // namespace engine
