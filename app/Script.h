// A runner script: input commands, one per line, read and checked before the run starts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Types.h"
#include "engine/core/Node.h"

namespace huoguo {

struct ScriptCommand {
    enum class Kind { Wait, Tap, Touch, Key, Dump, Shot, Quit, Pay };
    Kind kind = Kind::Dump;
    // The line it stands on (from 1), for messages.
    int line = 0;
    double seconds = 0;        // wait
    std::string name;          // tap: the node; shot: the file; pay: the order number
    int pack = 0;              // pay: the pack's position in the recharge list (from 1)
    engine::Vec2 point;        // touch, in design coordinates
    engine::KeyCode key = engine::KeyCode::Back;  // key
};

class Script {
public:
    // Reads commands from text; blank lines and lines starting with '#' are skipped. On a bad
    // line returns nothing and sets error to "line N: reason".
    static std::optional<Script> parse(std::string_view text, std::string& error);
    // Reads the file at path as a script; error names the file when it cannot be read.
    static std::optional<Script> load(const std::string& path, std::string& error);

    const std::vector<ScriptCommand>& commands() const { return m_commands; }

private:
    std::vector<ScriptCommand> m_commands;
};

}  // namespace huoguo
