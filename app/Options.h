// The runner's command line: what to run, for how long, and where its files are.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace huoguo {

struct Options {
    // Stop after this many simulated seconds (none: run until the game or the script ends).
    std::optional<double> seconds;
    // Run simulated time as fast as the machine allows instead of in real time.
    bool fast = false;
    // Input commands, one per line.
    std::string scriptFile;
    // The writable directory (saved state), the settings file and the resource root; empty
    // means the default.
    std::string dataDir;
    std::string settingsFile;
    std::string resourceDir;
    // The game server's address, overriding the settings (empty: the settings' value).
    std::string server;
    // The file holding the secret the payment side (the script's pay) shares with the server.
    std::string paySecretFile;
    // The random seed (none: one is picked and printed).
    std::optional<long> seed;
    // With a seed: the file that the device clock's whole seconds are written to as simulated
    // time passes, for a local server whose clock follows it (empty: none).
    std::string clockFile;
    // Show the game in a desktop window (mouse for touches, Escape for Back) instead of headless.
    bool window = false;
    // Only check the options and the script, then end.
    bool check = false;
    bool help = false;
    bool version = false;

    // Reads the arguments after the program name; on a bad one returns nothing and sets error.
    static std::optional<Options> parse(const std::vector<std::string>& args, std::string& error);
    // The --help text.
    static std::string usage();
    // Checks a server address (http or https with a host) and ends it with a slash; false when
    // it is not one.
    static bool normaliseServer(std::string& url);
};

}  // namespace huoguo
