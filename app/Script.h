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
    enum class Kind { Wait, Tap, Touch, Drag, Key, Dump, Shot, Quit, Pay, Follow, Play };
    Kind kind = Kind::Dump;
    // The line it stands on (from 1), for messages.
    int line = 0;
    double seconds = 0;        // wait, play
    std::string name;          // tap: the node or its path; shot: the file; pay: the order number
    int pack = 0;              // pay: the pack's position in the recharge list (from 1)
    engine::Vec2 point;        // touch, drag's start, in design coordinates
    engine::Vec2 to;           // drag's end
    engine::KeyCode key = engine::KeyCode::Back;  // key
};

class Script {
public:
    // Every command with its arguments, as --help and the message for an unknown one list them.
    static constexpr const char* kForms =
        "wait S | play S | follow | tap NAME | tap PARENT/NAME | touch X Y | drag X1 Y1 X2 Y2 | key back |\n"
        "pay PACK ORDER | dump | shot FILE | quit";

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
