// An HTTP client that keeps every request with its callback and answers none until the test
// answers one, so no answer races a test (tests and benchmarks run the game without a server).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/services/HttpClient.h"

namespace support {

class SilentHttpClient final : public engine::HttpClient {
public:
    struct Held {
        engine::HttpRequest request;
        engine::HttpCallback callback;
    };
    // Keeps the requests in held, which must outlive the client.
    explicit SilentHttpClient(std::vector<Held>& held) : m_held(held) {}

    void post(engine::HttpRequest request, engine::HttpCallback callback, engine::Ref*) override {
        m_held.push_back({std::move(request), std::move(callback)});
    }
    void setConnectTimeout(double) override {}
    double getConnectTimeout() const override { return kDefaultConnectTimeout; }
    void setTotalTimeout(double) override {}
    double getTotalTimeout() const override { return 0; }

    // Answers a held request with a completed response (status 200) carrying body.
    static void answer(const Held& held, const std::string& body) {
        engine::HttpResponse response;
        response.responseCode = 200;
        response.succeeded = true;
        response.body = body;
        held.callback(response);
    }

private:
    std::vector<Held>& m_held;
};

}  // namespace support
