// devserver: the local stand-in game server.
// Usage: devserver [--db FILE] [--now T] [--follow-clock FILE] [--seed N] [--festival] [--pay-secret FILE] [PORT]
// Listens on 127.0.0.1:PORT (0 or none: any free port) and prints the port it took. The database
// defaults to devserver.db in the user's data directory ($XDG_DATA_HOME/huoguo, else
// ~/.local/share/huoguo), made readable by the user alone.
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "devserver/DevServer.h"

namespace {

constexpr int kMaxPort = 65535;

int usage() {
    std::cerr << "usage: devserver [--db FILE] [--now T] [--follow-clock FILE] [--seed N] [--festival] [--pay-secret FILE] [PORT]\n"
                 "  PORT      port on 127.0.0.1 (0 or none: any free port)\n"
                 "  --db FILE accounts and player data (default: $XDG_DATA_HOME/huoguo/devserver.db)\n"
                 "  --now T   the server's clock stands at T seconds since the epoch (for replayed runs)\n"
                 "  --follow-clock FILE the clock reads the seconds written in FILE (a replayed run's\n"
                 "            simulated time), starting at --now or the system's time until FILE holds them\n"
                 "  --seed N  the seed of the prize draws (for tests and replayed runs; default: the system's entropy)\n"
                 "  --festival a festival runs over each calendar month (festival packs)\n"
                 "  --pay-secret FILE the payment side's secret, the file's first line (without it no\n"
                 "            report of a paid order is taken)\n";
    return 2;
}

// The default database file; its directory is made (owner only) when missing. Throws when there
// is no home to put it in or the directory cannot be made.
std::string defaultDatabase() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base;
    if (data && *data == '/') {
        base = data;
    } else if (home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        throw std::runtime_error("no data directory: set XDG_DATA_HOME or HOME, or give --db");
    }
    std::filesystem::create_directories(base);
    const std::filesystem::path dir = base / "huoguo";
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        throw std::runtime_error("cannot make " + dir.string());
    }
    return (dir / "devserver.db").string();
}

// The first line of a secret's file; throws when it cannot be read or the line is empty.
std::string readSecret(const std::string& file) {
    std::ifstream in(file);
    std::string secret;
    if (!in || !std::getline(in, secret)) throw std::runtime_error("cannot read the secret file " + file);
    if (secret.empty()) throw std::runtime_error("the secret file " + file + " is empty");
    return secret;
}

}  // namespace

int main(int argc, char** argv) {
    devserver::DevServerOptions options;
    int port = 0;
    bool portGiven = false;
    std::int64_t start = devserver::systemSeconds();
    std::string followed;
    std::string paySecretFile;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--db" && i + 1 < argc) {
            options.databasePath = argv[++i];
        } else if (arg == "--pay-secret" && i + 1 < argc) {
            paySecretFile = argv[++i];
        } else if (arg == "--festival") {
            options.festival = true;
        } else if (arg == "--now" && i + 1 < argc) {
            const std::string_view value = argv[++i];
            std::int64_t now = 0;
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), now);
            if (ec != std::errc() || ptr != value.data() + value.size() || now < 0) return usage();
            options.clock = [now] { return now; };
            start = now;
        } else if (arg == "--seed" && i + 1 < argc) {
            const std::string_view value = argv[++i];
            std::uint64_t seed = 0;
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (ec != std::errc() || ptr != value.data() + value.size()) return usage();
            options.seed = seed;
        } else if (arg == "--follow-clock" && i + 1 < argc && *argv[i + 1] != '\0') {
            followed = argv[++i];
        } else if (!portGiven && !arg.empty() && arg[0] != '-') {
            const auto [ptr, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), port);
            if (ec != std::errc() || ptr != arg.data() + arg.size() || port < 0 || port > kMaxPort) return usage();
            portGiven = true;
        } else {
            return usage();
        }
    }
    if (!followed.empty()) options.clock = devserver::followFile(followed, start);
    try {
        if (options.databasePath.empty()) options.databasePath = defaultDatabase();
        if (!paySecretFile.empty()) options.paySecret = readSecret(paySecretFile);
        devserver::DevServer server(options);
        const int bound = server.bind(port);
        if (bound <= 0) {
            std::cerr << "devserver: cannot listen on 127.0.0.1:" << port << "\n";
            return 1;
        }
        std::cout << "listening on 127.0.0.1:" << bound << std::endl;
        server.serve();
    } catch (const std::exception& error) {
        std::cerr << "devserver: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
