#include "engine/services/HttpClient.h"

#include <mutex>
#include <utility>

#include "engine/services/CurlHttpClient.h"

namespace engine {
namespace {

std::mutex& instanceMutex() {
    static std::mutex m;
    return m;
}

std::unique_ptr<HttpClient>& instance() {
    static std::unique_ptr<HttpClient> client;
    return client;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    const std::lock_guard lock(instanceMutex());
    if (!instance()) instance() = std::make_unique<CurlHttpClient>();
    return instance().get();
}

void HttpClient::setInstance(std::unique_ptr<HttpClient> client) {
    std::unique_ptr<HttpClient> old;
    {
        const std::lock_guard lock(instanceMutex());
        old = std::exchange(instance(), std::move(client));
    }
    // The old client shuts down here, outside the lock.
}

}  // namespace engine
