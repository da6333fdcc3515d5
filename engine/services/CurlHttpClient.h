// The HTTP client on libcurl: one worker thread waits on the transfers' sockets and drives a
// multi handle, so requests run in parallel and complete in any order; each completion is
// posted to the director. A request is started (connected and sent as far as the socket takes
// it, without blocking) by post itself, so no thread hand-off stands between a post and its
// bytes leaving. Every call on the multi handle is made under one mutex, which the worker
// releases while it waits. An answer longer than the "httpMaxAnswerBytes" setting fails its
// request.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/services/HttpClient.h"

namespace engine {

class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    // Stops the worker; abandoned requests are released on the calling (game) thread.
    ~CurlHttpClient() override;

    void post(HttpRequest request, HttpCallback callback, Ref* owner = nullptr) override;
    void setConnectTimeout(double seconds) override { m_connectTimeout = seconds; }
    double getConnectTimeout() const override { return m_connectTimeout; }
    void setTotalTimeout(double seconds) override { m_totalTimeout = seconds; }
    double getTotalTimeout() const override { return m_totalTimeout; }
    std::size_t getPendingCount() const override { return *m_pending; }
    std::size_t getInFlightCount() const override { return m_inFlight; }

private:
    struct Transfer;

    // The worker: waits for the sockets or the next deadline, drives what is ready, posts
    // each transfer that finishes.
    void run();
    // These three are called with m_mutex held.
    void start(std::unique_ptr<Transfer> transfer);
    // Posts every finished transfer's answer and drops it.
    void collectFinished();
    // Posts the answer of a finished transfer and drops it.
    void finish(CURL* easy, CURLcode result);
    // libcurl's socket callback: keeps the worker's epoll set in step with what libcurl waits for.
    static int watchSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* socketData);

    CURLM* m_multi;
    int m_epoll;  // the transfers' sockets and m_wake, which the worker waits on
    int m_wake;   // an eventfd: written to cut the worker's wait short
    curl_slist* m_headers;  // shared by every transfer
    std::atomic<double> m_connectTimeout{kDefaultConnectTimeout};
    std::atomic<double> m_totalTimeout;
    const std::size_t m_maxAnswerBytes;  // the "httpMaxAnswerBytes" setting
    // Shared with the posted answer jobs, which may run after the client is gone.
    std::shared_ptr<std::atomic<std::size_t>> m_pending = std::make_shared<std::atomic<std::size_t>>(0);
    std::atomic<std::size_t> m_inFlight{0};
    std::mutex m_mutex;  // guards the multi handle and everything below
    bool m_stopping = false;
    long m_waitMillis = -1;  // how long the worker's current wait lasts at most; -1 when not waiting
    std::map<CURL*, std::unique_ptr<Transfer>> m_active;  // by easy handle
    std::vector<CURL*> m_idle;  // finished easy handles kept for reuse
    std::thread m_worker;
};

}  // namespace engine
