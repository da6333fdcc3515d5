/*
 * Forwards analytics calls to the SDK in use and drops them when it has no analytics plug-in. The
 * one instance holds no state of its own.
 */
#include "game/platform/Analytics.h"

#include "game/platform/AggregationSdk.h"

namespace {

// The SDK when it holds an analytics plug-in, else null.
AggregationSdk* plugin() {
    // Looked up on each call, not cached, so an SDK put in place later is used from the next call
    // on.
    AggregationSdk* sdk = AggregationSdk::get();
    return sdk->hasAnalyticsPlugin() ? sdk : nullptr;
}

}  // namespace

Analytics* Analytics::getInstance() {
    static Analytics instance;
    return &instance;
}

void Analytics::setCaptureUncaughtException(bool on) {
    if (AggregationSdk* sdk = plugin()) sdk->setCaptureUncaughtException(on);
}

void Analytics::setSessionContinueMillis(long millis) {
    if (AggregationSdk* sdk = plugin()) sdk->setSessionContinueMillis(millis);
}

void Analytics::startTimedEvent(const std::string& name) {
    if (AggregationSdk* sdk = plugin()) sdk->startTimedEvent(name);
}

void Analytics::logEvent(const std::string& name) {
    if (AggregationSdk* sdk = plugin()) sdk->logEvent(name);
}
