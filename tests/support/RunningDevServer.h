// The real local game server on a free loopback port, serving on its own thread, with its
// database in a given file and its clock fixed until the test moves it; the game's settings
// point at it; it takes the payment side's reports that carry kPaySecret. Only the
// scenario tests link the server.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "devserver/DevServer.h"
#include "engine/services/Settings.h"

namespace support {

class RunningDevServer {
public:
    // The secret the payment side's reports carry.
    static constexpr const char* kPaySecret = "scenario-payment-secret";

    // Starts the server on databasePath with its clock at now (running a festival when asked);
    // points the settings at it.
    RunningDevServer(const std::string& databasePath, std::int64_t now, bool festival = false) : m_now(now) {
        devserver::DevServerOptions options;
        options.festival = festival;
        options.databasePath = databasePath;
        options.clock = [this] { return m_now.load(); };
        options.passwordIterations = 1000;
        options.seed = 20250101;  // every run of a test draws the same prizes
        options.paySecret = kPaySecret;
        m_server = std::make_unique<devserver::DevServer>(options);
        m_port = m_server->bind(0);
        EXPECT_GT(m_port, 0);
        if (m_port <= 0) return;
        m_thread = std::thread([this] { m_server->serve(); });
        while (!m_server->isRunning()) std::this_thread::yield();
        engine::Settings settings = engine::Settings::get();
        settings.server = "http://127.0.0.1:" + std::to_string(m_port) + "/";
        engine::Settings::set(settings);
    }
    ~RunningDevServer() {
        m_server->stop();
        if (m_thread.joinable()) m_thread.join();
    }
    RunningDevServer(const RunningDevServer&) = delete;
    RunningDevServer& operator=(const RunningDevServer&) = delete;

    // Moves the server's clock on by seconds.
    void advance(std::int64_t seconds) { m_now += seconds; }
    // The loopback port it serves on.
    int port() const { return m_port; }

private:
    std::atomic<std::int64_t> m_now;
    std::unique_ptr<devserver::DevServer> m_server;
    std::thread m_thread;
    int m_port = -1;
};

}  // namespace support
