// A scripted HTTP server on loopback for tests: listens on 127.0.0.1 at a free port, answers
// each path as scripted (a body, an HTTP error, a dropped connection, a delay, garbage) and
// records every request with its decoded form fields.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace support {

// How the server answers one path.
struct ScriptedReply {
    enum class Kind { Body, CloseConnection, Garbage };

    Kind kind = Kind::Body;
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    double delaySeconds = 0;

    // A body with status (200 unless given).
    static ScriptedReply json(std::string body, int status = 200);
    // An HTTP error status, with an optional body.
    static ScriptedReply error(int status, std::string body = "");
    // The answer's headers promise a body, then the connection is dropped.
    static ScriptedReply closeConnection();
    // Status 200 with bytes that are neither JSON nor text.
    static ScriptedReply garbage();
    // The same reply, given only after seconds.
    ScriptedReply after(double seconds) const;
};

// One request as the server received it.
struct RecordedRequest {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> fields;  // decoded form fields, in order

    // The value of the form field name ("" when absent).
    std::string field(const std::string& name) const;
    bool hasField(const std::string& name) const;
};

// Splits a form body at '&' and '=' and decodes '+' and %XX in names and values.
std::vector<std::pair<std::string, std::string>> decodeForm(const std::string& body);

class TestHttpServer {
public:
    // Starts listening at once.
    TestHttpServer();
    // Stops the server.
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // The port it listens on.
    int port() const { return m_port; }
    // "http://127.0.0.1:PORT/" followed by path.
    std::string url(const std::string& path = "") const;

    // Every request to path (e.g. "/user/data.lua") gets reply; unscripted paths get 404.
    void script(const std::string& path, ScriptedReply reply);
    // The requests received so far, in order of arrival.
    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    // Waits until at least n requests arrived; false after timeoutSeconds.
    bool waitForRequests(std::size_t n, double timeoutSeconds) const;

    // Ends delayed answers early, stops listening and joins the server thread; safe to repeat.
    void stop();

private:
    ScriptedReply replyFor(const std::string& path) const;
    // Sleeps for seconds unless the server stops first; false when it stopped.
    bool delay(double seconds);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<std::string, ScriptedReply> m_replies;
    std::vector<RecordedRequest> m_requests;
    bool m_stopping = false;
};

}  // namespace support
