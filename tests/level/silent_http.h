// An HTTP client that takes every request and answers none, for running the hub without a
// server (level screen tests and benchmarks).
#pragma once

#include "engine/services/HttpClient.h"

namespace level::testing {

class SilentHttpClient final : public engine::HttpClient {
public:
    void post(engine::HttpRequest, engine::HttpCallback, engine::Ref*) override {}
    void setConnectTimeout(double) override {}
    double getConnectTimeout() const override { return kDefaultConnectTimeout; }
    void setTotalTimeout(double) override {}
    double getTotalTimeout() const override { return 0; }
};

}  // namespace level::testing
