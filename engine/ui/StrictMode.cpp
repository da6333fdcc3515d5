/*
 * Logs a report first, then hands it to the single process-wide handler; with none installed, the
 * log line is the only effect.
 */
#include "engine/ui/StrictMode.h"

#include "engine/base/Log.h"
#include "engine/ui/Callback.h"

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
    invokeCallback(handler(), message);
}

}  // namespace engine::ui
