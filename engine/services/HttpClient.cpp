/*
 * Keeps one process-wide client in a slot that makes a libcurl client on first use; null empties
 * the slot, so the next use makes a new one.
 */
#include "engine/services/HttpClient.h"

#include <utility>

#include "engine/services/CurlHttpClient.h"
#include "engine/services/ServiceSlot.h"

namespace engine {
namespace {

ServiceSlot<HttpClient>& slot() {
    static ServiceSlot<HttpClient> s([] { return std::make_unique<CurlHttpClient>(); });
    return s;
}

}  // namespace

HttpClient* HttpClient::getInstance() { return slot().get(); }

void HttpClient::setInstance(std::unique_ptr<HttpClient> client) { slot().replace(std::move(client)); }

}  // namespace engine
