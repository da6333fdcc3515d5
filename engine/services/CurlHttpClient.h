// The HTTP client on libcurl: one worker thread drives a multi handle, so requests run in
// parallel and complete in any order; each completion is posted to the director. An answer
// longer than the "httpMaxAnswerBytes" setting fails its request.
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

    // The worker: adds new transfers, drives them, posts each one that finishes.
    void run();
    void start(std::unique_ptr<Transfer> transfer);
    // Posts the answer of a finished transfer and drops it.
    void finish(CURL* easy, CURLcode result);

    CURLM* m_multi;
    curl_slist* m_headers;  // shared by every transfer
    std::atomic<double> m_connectTimeout{kDefaultConnectTimeout};
    std::atomic<double> m_totalTimeout;
    const std::size_t m_maxAnswerBytes;  // the "httpMaxAnswerBytes" setting
    // Shared with the posted answer jobs, which may run after the client is gone.
    std::shared_ptr<std::atomic<std::size_t>> m_pending = std::make_shared<std::atomic<std::size_t>>(0);
    std::atomic<std::size_t> m_inFlight{0};
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Transfer>> m_incoming;  // posted, not yet picked up
    bool m_stopping = false;
    std::map<CURL*, std::unique_ptr<Transfer>> m_active;  // by easy handle; worker only
    std::vector<CURL*> m_idle;  // finished easy handles kept for reuse; worker only
    std::thread m_worker;
};

}  // namespace engine
