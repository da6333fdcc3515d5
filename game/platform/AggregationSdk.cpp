/*
 * Keeps the AggregationSdk in use in one process-wide slot, which starts out with an
 * implementation that has no plug-ins. PluginChannel, Analytics and Push fetch it through get()
 * and ask for a plug-in before using it, so the empty answers here switch those features off
 * without special cases.
 */
#include "game/platform/AggregationSdk.h"

#include "engine/services/ServiceSlot.h"

namespace {

// A build without the SDK: no plug-in is ever loaded.
class NoSdk final : public AggregationSdk {
public:
    void init(const engine::AnySdkSettings&) override {}
    void loadAllPlugins() override {}
    std::vector<std::string> pluginIds() const override { return {}; }
    std::string channelId() const override { return ""; }
    bool hasUserPlugin() const override { return false; }
    void setUserListener(Listener) override {}
    void login() override {}
    std::string userId() const override { return ""; }
    bool isFunctionSupported(const std::string&) const override { return false; }
    void callFunction(const std::string&, std::optional<int>) override {}
    bool hasAnalyticsPlugin() const override { return false; }
    void setCaptureUncaughtException(bool) override {}
    void setSessionContinueMillis(long) override {}
    void startTimedEvent(const std::string&) override {}
    void logEvent(const std::string&) override {}
    bool hasPushPlugin() const override { return false; }
    void setPushListener(Listener) override {}
    void startPush() override {}
};

engine::ServiceSlot<AggregationSdk>& slot() {
    // Built at the first call, so even a caller that runs during static initialisation finds a
    // constructed slot.
    static engine::ServiceSlot<AggregationSdk> s([] { return std::make_unique<NoSdk>(); });
    return s;
}

}  // namespace

AggregationSdk* AggregationSdk::get() { return slot().get(); }

// The caller owns the returned object: a pointer taken earlier from get() lives only as long as
// the caller keeps it.
std::unique_ptr<AggregationSdk> AggregationSdk::replace(std::unique_ptr<AggregationSdk> sdk) {
    return slot().replace(std::move(sdk));
}
