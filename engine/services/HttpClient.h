// The HTTP client: form POSTs run on a worker thread, each answer delivered on the game thread
// through the director's job queue. A request may name an owner object that is kept alive
// until its callback has run, so an answer arriving after its screen closed is still applied.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Ref;

// One POST: the address, the form body (already percent-encoded) and a tag for the log.
struct HttpRequest {
    std::string url;
    std::string body;
    std::string tag;
};

// The outcome of one request.
struct HttpResponse {
    long responseCode = 0;     // the HTTP status; 0 when no answer came
    bool succeeded = false;    // the transfer completed and the status is 2xx
    std::string body;          // the answer's bytes as received (also for an error status; "" when over the cap)
    std::string errorBuffer;   // why it failed; "" on success
    std::string tag;           // the request's tag
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient {
public:
    static constexpr double kDefaultConnectTimeout = 5.0;

    virtual ~HttpClient() = default;

    // The current client (a libcurl one, made on first use).
    static HttpClient* getInstance();
    // Replaces the client. Null shuts the current one down: requests in flight are abandoned
    // (their callbacks never run, their owners are released); the next getInstance makes a
    // fresh client.
    static void setInstance(std::unique_ptr<HttpClient> client);

    // Sends request as a form POST; callback runs on the game thread with the answer. owner,
    // when given, is retained until the callback has run. Callable on the game thread only.
    virtual void post(HttpRequest request, HttpCallback callback, Ref* owner = nullptr) = 0;

    // Time-outs in seconds for requests sent from now on: to connect (default 5) and for the
    // whole request (default: the "httpTimeout" setting).
    virtual void setConnectTimeout(double seconds) = 0;
    virtual double getConnectTimeout() const = 0;
    virtual void setTotalTimeout(double seconds) = 0;
    virtual double getTotalTimeout() const = 0;
    // Requests sent whose callbacks have not run yet.
    virtual std::size_t getPendingCount() const { return 0; }
    // Requests sent whose completions have not been posted to the game thread yet (the next
    // frame runs those that have).
    virtual std::size_t getInFlightCount() const { return 0; }
};

}  // namespace engine
