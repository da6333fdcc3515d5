/*
 * Turns the argument list into an Options value, or into nothing plus a message at the first bad
 * argument. The parser walks the list once, and an option that takes a value consumes the next
 * argument too. Numbers go through a strict parser and a server address is brought to one form
 * before it is kept. A rule that ties two options together is checked after the walk. The help
 * text takes its list of script commands from Script, so the two cannot drift apart.
 */
#include "app/Options.h"

#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace huoguo {
namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves ptr short of end and gives nothing. Leading spaces, a leading plus sign and values
// out of T's range give nothing as well.
template <class T>
std::optional<T> parseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

bool Options::normaliseServer(std::string& url) {
    std::size_t hostStart = 0;
    // The two schemes exclude each other, so hostStart becomes 7 or 8, and staying 0 means that
    // neither matched. The comparison is case-sensitive.
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (url.starts_with(scheme)) hostStart = scheme.size();
    }
    if (hostStart == 0) return false;
    const std::size_t hostEnd = url.find_first_of(":/?#", hostStart);
    if (hostEnd == hostStart || hostStart == url.size()) return false;
    // Refuses spaces and control characters anywhere in the address. The bytes are read as
    // unsigned, since a signed char above 0x7F would be negative and count as below a space.
    for (const unsigned char c : url) {
        if (c <= ' ' || c == 0x7F) return false;
    }
    // A query or fragment would end up before the slash added below. The url is changed only after
    // every check has passed.
    if (url.find_first_of("?#") != std::string::npos) return false;
    if (!url.ends_with('/')) url += '/';
    return true;
}

std::optional<Options> Options::parse(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The value of an option that takes one, or null (with error set) when it is missing.
        const auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return nullptr;
            }
            // Moving i here makes the loop skip the value. The next argument is taken whatever it
            // looks like, even when it starts with dashes.
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--check") {
            options.check = true;
        } else if (arg == "--fast") {
            options.fast = true;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--seconds") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            const auto seconds = parseNumber<double>(*v);
            // from_chars accepts "inf" and "nan" for a double, so finiteness needs its own test;
            // Runner turns this value into a whole number of frames.
            if (!seconds || !std::isfinite(*seconds) || *seconds < 0) {
                error = "--seconds needs a number of seconds >= 0, not '" + *v + "'";
                return std::nullopt;
            }
            options.seconds = seconds;
        } else if (arg == "--seed") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            const auto seed = parseNumber<long>(*v);
            if (!seed) {
                error = "--seed needs a whole number, not '" + *v + "'";
                return std::nullopt;
            }
            options.seed = seed;
        } else if (arg == "--script" || arg == "--data-dir" || arg == "--settings" || arg == "--resources" ||
                   arg == "--server" || arg == "--clock-file" ||
                   arg == "--pay-secret") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "option " + arg + " needs a non-empty value";
                return std::nullopt;
            }
            // The last branch stands for --resources. An option added to the condition above but
            // not to this chain would overwrite resourceDir.
            std::string& field = arg == "--script"     ? options.scriptFile
                                 : arg == "--data-dir" ? options.dataDir
                                 : arg == "--settings" ? options.settingsFile
                                 : arg == "--server"   ? options.server
                                 : arg == "--clock-file" ? options.clockFile
                                 : arg == "--pay-secret" ? options.paySecretFile
                                                       : options.resourceDir;
            field = *v;
            // The address is normalised inside options, while *v keeps the text as typed for the
            // message.
            if (arg == "--server" && !normaliseServer(field)) {
                error = "--server needs an http:// or https:// address with a host, not '" + *v + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return std::nullopt;
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (!options.clockFile.empty() && !options.seed) {
        error = "--clock-file needs --seed (only a seeded run's clock follows simulated time)";
        return std::nullopt;
    }
    return options;
}

std::string Options::usage() {
    // The script commands, one row of them a line.
    const std::string_view all(Script::kForms);
    std::string forms;
    for (std::size_t at = 0; at < all.size();) {
        // The last row has no newline, so find returns npos and min cuts it to the length; at then
        // passes the end and the loop stops.
        const std::size_t end = std::min(all.find('\n', at), all.size());
        forms += "                       " + std::string(all.substr(at, end - at)) + "\n";
        at = end + 1;
    }
    return "usage: huoguo [options]\n"
           "Runs the hot-pot restaurant game at 60 frames per second, headless unless --window.\n"
           "\n"
           "  --seconds S        stop after S simulated seconds\n"
           "  --fast             run simulated time as fast as possible (not in real time)\n"
           "  --script FILE      read input commands from FILE, one per line:\n" +
           forms +
           "  --window           show the game in a window: the mouse touches, Escape is Back\n"
           "  --data-dir DIR     writable directory for saved state\n"
           "  --settings FILE    settings file to use instead of res/settings.json\n"
           "  --resources DIR    resource directory to use instead of res/\n"
           "  --server URL       game server address, overriding the settings' \"server\"\n"
           "  --seed N           seed of the random source (default: picked and printed); the device\n"
           "                     clock then starts at 2025-01-01 00:00 UTC and follows simulated time\n"
           "  --clock-file FILE  with --seed: write the device clock's whole seconds to FILE as they\n"
           "                     pass, for a local server whose clock follows them (./run does this)\n"
           "  --check            check the options and the script, then end (0: they are good)\n"
           "  --pay-secret FILE  the payment side's secret (first line of FILE), carried by pay\n"
           "  --help             show this text\n"
           "  --version          show the version\n";
}

}  // namespace huoguo
