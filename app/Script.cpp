/*
 * Turns script text into a list of checked commands. Loading reads the whole file and hands its
 * text to the parser, which splits each line into words and has one function match the verb, check
 * the arguments and fill in the command. That function returns a reason when something is wrong
 * and nothing when the line is good, and the callers put the line number and then the path in
 * front of it. One bad line rejects the whole script, so a mistake late in it shows before any
 * command has run.
 */
#include "app/Script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace huoguo {
namespace {

// Splits on any whitespace, so no argument can contain a space. The carriage return of a Windows
// line ending is dropped too, which matters because load opens the file in binary mode.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::optional<double> number(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Trailing characters make the text invalid, as in "5s", and so do "inf" and "nan", which
    // from_chars itself would accept.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Reads one command from its words; returns a reason when the line is wrong.
std::optional<std::string> readCommand(const std::vector<std::string>& w, ScriptCommand& cmd) {
    using Kind = ScriptCommand::Kind;
    // Needs at least one word; parse skips blank lines before calling.
    const std::string& verb = w[0];
    const auto arity = [&](std::size_t n, const char* form) -> std::optional<std::string> {
        // The verb is counted in w, hence n + 1. Each branch must call this before it reads w[1]
        // or later words, as nothing else checks that they exist.
        if (w.size() != n + 1) return verb + " takes " + form;
        return std::nullopt;
    };
    // The point of two words from first; false when they are not two numbers.
    const auto point = [&](std::size_t first, engine::Vec2& out) {
        const auto x = number(w[first]);
        const auto y = number(w[first + 1]);
        if (!x || !y) return false;
        out = {static_cast<float>(*x), static_cast<float>(*y)};
        return true;
    };
    if (verb == "wait" || verb == "play") {
        if (auto bad = arity(1, verb == "wait" ? "a number of seconds: wait S" : "a number of seconds: play S")) {
            return bad;
        }
        const auto s = number(w[1]);
        if (!s || *s < 0) return verb + " needs a number of seconds >= 0, not '" + w[1] + "'";
        cmd.kind = verb == "wait" ? Kind::Wait : Kind::Play;
        cmd.seconds = *s;
    } else if (verb == "tap") {
        if (auto bad = arity(1, "a node name or path: tap NAME or tap PARENT/NAME")) return bad;
        const std::string& path = w[1];
        // Refuses empty names, as in "/a", "a/" or "a//b". Calling front and back is valid because
        // a word has at least one character.
        if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos) {
            return "tap needs names between its slashes, not '" + path + "'";
        }
        cmd.kind = Kind::Tap;
        cmd.name = path;
    } else if (verb == "touch") {
        if (auto bad = arity(2, "two coordinates: touch X Y")) return bad;
        if (!point(1, cmd.point)) return "touch needs two numbers, not '" + w[1] + " " + w[2] + "'";
        cmd.kind = Kind::Touch;
    } else if (verb == "drag") {
        if (auto bad = arity(4, "two points: drag X1 Y1 X2 Y2")) return bad;
        if (!point(1, cmd.point) || !point(3, cmd.to)) return "drag needs four numbers";
        cmd.kind = Kind::Drag;
    } else if (verb == "key") {
        if (auto bad = arity(1, "a key name: key back")) return bad;
        if (w[1] != "back") return "unknown key '" + w[1] + "' (known: back)";
        cmd.kind = Kind::Key;
        cmd.key = engine::KeyCode::Back;
    } else if (verb == "shot") {
        if (auto bad = arity(1, "a file name: shot FILE")) return bad;
        cmd.kind = Kind::Shot;
        cmd.name = w[1];
    } else if (verb == "pay") {
        if (auto bad = arity(2, "a pack and an order number: pay PACK ORDER")) return bad;
        const auto pack = number(w[1]);
        // Accepts whole numbers from 1 to 99: "2.5" fails because its floor is 2. The cast to int
        // below is therefore exact.
        if (!pack || *pack < 1 || *pack > 99 || *pack != std::floor(*pack)) {
            return "pay needs a pack position from 1, not '" + w[1] + "'";
        }
        // At most 64 characters. The parameter is an unsigned char because isalnum is undefined
        // for negative values.
        const bool orderOk = w[2].size() <= 64 && std::all_of(w[2].begin(), w[2].end(), [](unsigned char c) {
            return std::isalnum(c) || c == '-' || c == '_';
        });
        if (!orderOk) return "pay needs an order number of letters, digits, '-' and '_', not '" + w[2] + "'";
        cmd.kind = Kind::Pay;
        cmd.pack = static_cast<int>(*pack);
        cmd.name = w[2];
    } else if (verb == "dump" || verb == "quit" || verb == "follow") {
        if (auto bad = arity(0, "nothing")) return bad;
        cmd.kind = verb == "dump" ? Kind::Dump : verb == "quit" ? Kind::Quit : Kind::Follow;
    } else {
        return "unknown command '" + verb + "' (known: " + std::string(Script::kForms) + ")";
    }
    return std::nullopt;
}

}  // namespace

std::optional<Script> Script::parse(std::string_view text, std::string& error) {
    Script script;
    std::istringstream in{std::string(text)};
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines and comments are skipped, so the number matches the line in
        // the file.
        ++lineNumber;
        const std::vector<std::string> w = words(line);
        // Tests the first word, so an indented '#' also starts a comment. One after a command does
        // not: "wait 5 # pause" has too many words and is refused.
        if (w.empty() || w[0][0] == '#') continue;
        ScriptCommand cmd;
        cmd.line = lineNumber;
        if (const auto reason = readCommand(w, cmd)) {
            error = "line " + std::to_string(lineNumber) + ": " + *reason;
            return std::nullopt;
        }
        script.m_commands.push_back(std::move(cmd));
    }
    return script;
}

std::optional<Script> Script::load(const std::string& path, std::string& error) {
    std::error_code ec;
    // On Linux a directory can be opened as a stream and then yields no text, which would pass as
    // an empty script.
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot read script '" + path + "': it is a directory";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read script '" + path + "'";
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which parses to a script without commands.
    text << file.rdbuf();
    auto script = parse(text.str(), error);
    if (!script) error = path + ": " + error;
    return script;
}

}  // namespace huoguo
