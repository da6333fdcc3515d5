/*
 * Runs an httplib server on its own thread and answers from a table of replies that the test
 * fills. A request passes through one shared handler, which records it, looks up the reply by
 * path, wakes waiting tests, sits out the delay and then writes the answer. The handler threads
 * and the test share the reply table, the request list and the stop flag, all guarded by one
 * mutex. One condition variable serves both the tests waiting for requests and the delayed answers
 * waiting for a stop. Shutdown sets the flag first, then stops the library's loop, then joins the
 * thread.
 */
#include "tests/support/TestHttpServer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

namespace support {
namespace {

// Gives 0 to 15 for a hex digit of either case and -1 for other characters, which decodeComponent
// uses to detect a malformed escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Decodes one name or value, for example "a%2Bb+c" to "a+b c". A '%' without two hex digits after
// it is kept literally, so "100%" and "%zz" come through unchanged.
std::string decodeComponent(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            // Skips the two digits; the loop's own increment then steps past the '%'.
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

ScriptedReply ScriptedReply::json(std::string body, int status) {
    ScriptedReply r;
    r.body = std::move(body);
    r.status = status;
    return r;
}

ScriptedReply ScriptedReply::error(int status, std::string body) {
    // Builds on json for body and status and then replaces the JSON content type.
    ScriptedReply r = json(std::move(body), status);
    r.contentType = "text/plain";
    return r;
}

ScriptedReply ScriptedReply::closeConnection() {
    ScriptedReply r;
    r.kind = Kind::CloseConnection;
    return r;
}

ScriptedReply ScriptedReply::garbage() {
    ScriptedReply r;
    r.kind = Kind::Garbage;
    // The length is passed explicitly because the first byte is zero: built from the pointer
    // alone, the string would be empty.
    r.body = std::string("\x00\xff\xfe{{\"result\":[[\x01\x02 not json \x80\xc3(", 30);
    return r;
}

// Works on a copy, so the original reply keeps its own delay. A second call replaces the delay and
// does not add to it.
ScriptedReply ScriptedReply::after(double seconds) const {
    ScriptedReply r = *this;
    r.delaySeconds = seconds;
    return r;
}

// With a repeated name the first value wins. An absent field and an empty one both give "", so use
// hasField to tell them apart.
std::string RecordedRequest::field(const std::string& name) const {
    for (const auto& [n, v] : fields) {
        if (n == name) return v;
    }
    return "";
}

bool RecordedRequest::hasField(const std::string& name) const {
    for (const auto& f : fields) {
        if (f.first == name) return true;
    }
    return false;
}

std::vector<std::pair<std::string, std::string>> decodeForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t start = 0;
    // The last part ends at body.size(), which moves start one past it and ends the loop. An empty
    // body runs once, finds an empty part and yields no fields.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string part = body.substr(start, end - start);
        // Empty parts are skipped, so "a=1&&b" gives ("a", "1") and ("b", "").
        if (!part.empty()) {
            // Only the first '=' separates, so "k=x=y" has the value "x=y". Decoding comes after
            // splitting; otherwise an escaped '&' or '=' inside a value would be taken for a
            // separator.
            const std::size_t eq = part.find('=');
            fields.emplace_back(decodeComponent(part.substr(0, eq)),
                                eq == std::string::npos ? "" : decodeComponent(part.substr(eq + 1)));
        }
        start = end + 1;
    }
    return fields;
}

TestHttpServer::TestHttpServer() : m_server(std::make_unique<httplib::Server>()) {
    // Enough handler threads that every parallel request of a test is served at once.
    m_server->new_task_queue = [] { return new httplib::ThreadPool(32); };
    // Headers and body leave in separate writes; without this a kept-alive connection waits
    // for the client's delayed acknowledgement (about 40 ms) on every answer.
    m_server->set_tcp_nodelay(true);
    // Bodies are read through a content reader: the library's plain handlers refuse form
    // bodies over 8 KiB, which a real server takes.
    auto handle = [this](const httplib::Request& req, httplib::Response& res, const std::string& body) {
        RecordedRequest rec{req.method, req.path, req.get_header_value("Content-Type"), body,
                            decodeForm(body)};
        ScriptedReply reply;
        {
            // Recording and lookup share one lock, and the reply is copied out, so a later script
            // call cannot change an answer already under way.
            const std::lock_guard lock(m_mutex);
            m_requests.push_back(std::move(rec));
            reply = replyFor(req.path);
        }
        m_changed.notify_all();
        // Called after the lock is released, since delay takes the same mutex, which is not
        // recursive. When the server is stopping, the scripted answer is dropped.
        if (!delay(reply.delaySeconds)) return;
        res.status = reply.status;
        if (reply.kind == ScriptedReply::Kind::CloseConnection) {
            // Headers promising a body go out; the failing provider then drops the connection.
            res.set_content_provider(
                64, "application/json", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        res.set_content(reply.body, reply.contentType.c_str());
    };
    m_server->Post(".*", [handle](const httplib::Request& req, httplib::Response& res,
                                  const httplib::ContentReader& reader) {
        std::string body;
        reader([&body](const char* data, std::size_t length) {
            body.append(data, length);
            return true;
        });
        handle(req, res, body);
    });
    m_server->Get(".*", [handle](const httplib::Request& req, httplib::Response& res) { handle(req, res, ""); });
    m_port = m_server->bind_to_any_port("127.0.0.1");
    // Thrown before the thread is started, so there is no running thread to clean up.
    if (m_port <= 0) throw std::runtime_error("test server: cannot bind a loopback port");
    // Connections made before the loop starts wait in the listen backlog.
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A stop that came before the loop had started would be lost and the join would wait for
    // ever: wait until the loop runs.
    while (!m_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestHttpServer::~TestHttpServer() { stop(); }

// Adds the slash itself: pass "user/data.lua" here, but "/user/data.lua" to script, which matches
// the path as received.
std::string TestHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + "/" + path;
}

void TestHttpServer::script(const std::string& path, ScriptedReply reply) {
    const std::lock_guard lock(m_mutex);
    m_replies[path] = std::move(reply);
}

// Takes no lock, so the caller must hold m_mutex.
ScriptedReply TestHttpServer::replyFor(const std::string& path) const {
    const auto it = m_replies.find(path);
    return it != m_replies.end() ? it->second : ScriptedReply::error(404, "no script for " + path);
}

// Returns a copy, which the test can read without the lock while further requests arrive.
std::vector<RecordedRequest> TestHttpServer::requests() const {
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

std::size_t TestHttpServer::requestCount() const {
    const std::lock_guard lock(m_mutex);
    return m_requests.size();
}

bool TestHttpServer::waitForRequests(std::size_t n, double timeoutSeconds) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                              [&] { return m_requests.size() >= n; });
}

bool TestHttpServer::delay(double seconds) {
    std::unique_lock lock(m_mutex);
    if (seconds > 0) {
        // The wait releases the mutex, so other requests are still handled meanwhile. Each new
        // request also notifies m_changed; the predicate sends the thread back to sleep unless the
        // server is stopping.
        m_changed.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return m_stopping; });
    }
    return !m_stopping;
}

void TestHttpServer::stop() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // Wakes the delayed handlers before the join: the library's loop waits for its handler
    // threads, so a sleeping one would hold up the join for the rest of its delay.
    m_changed.notify_all();
    m_server->stop();
    // After the first join the thread is no longer joinable, which lets the destructor call stop
    // again after a test has done so.
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace support
