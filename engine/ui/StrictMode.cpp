#include "engine/ui/StrictMode.h"

#include "engine/base/Log.h"

namespace engine::ui {
namespace {

std::function<void(const std::string&)>& handler() {
    static std::function<void(const std::string&)> h;
    return h;
}

}  // namespace

void setStrictHandler(std::function<void(const std::string&)> h) { handler() = std::move(h); }

void reportStrict(const std::string& message) {
    Log::warn(message);
    // A copy, so that a handler may replace itself while it runs.
    const auto h = handler();
    if (h) h(message);
}

}  // namespace engine::ui
