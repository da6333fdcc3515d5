// The local stand-in game server: HTTP on 127.0.0.1 only, answering the game's requests under
// "/zrelease/" from an SQLite file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Clock.h"

namespace devserver {

struct DevServerOptions {
    std::string databasePath;
    Clock clock = systemSeconds;
    // PBKDF2 iterations for new password hashes (tests lower it to stay quick).
    int passwordIterations = 100000;
    // Whether a festival runs (over each calendar month); none by default.
    bool festival = false;
    // The seed of the draws' generator (tests and replayed runs); the system's entropy when none.
    std::optional<std::uint64_t> seed{};
    // The secret the payment side's reports of paid orders carry; none: every report is refused.
    std::string paySecret{};
};

class DevServer {
public:
    // Opens the database and sets up the endpoints; throws when the database cannot be opened.
    explicit DevServer(DevServerOptions options);
    ~DevServer();

    // Binds 127.0.0.1 on the port (0: any free port); returns the bound port, or -1 on failure.
    int bind(int port);
    // Serves requests until stop(); call after a successful bind().
    void serve();
    // Makes serve() return; safe from another thread.
    void stop();
    // True while serve() is accepting requests.
    bool isRunning() const;
    // The request paths answered, relative to the base.
    std::vector<std::string> paths() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace devserver
