// The channel-aggregation SDK as the game sees it: its agent (initialised with the SDK keys,
// loading the plug-ins), the user plug-in (login, its functions, its action reports), the
// analytics and the push plug-ins. A plug-in may be absent. Reports come from the SDK's own
// thread. The build holds no SDK: the default is one with no plug-ins; tests and a phone build
// put theirs in place.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Settings.h"

class AggregationSdk {
public:
    // An action report: the result code and the SDK's message (any thread).
    using Listener = std::function<void(int code, const std::string& message)>;

    virtual ~AggregationSdk() = default;

    // The SDK in use (the one with no plug-ins until another is put in place).
    static AggregationSdk* get();
    // Puts sdk in use and hands back the one it replaces.
    static std::unique_ptr<AggregationSdk> replace(std::unique_ptr<AggregationSdk> sdk);

    // Initialises the agent with the keys and the login-verification address.
    virtual void init(const engine::AnySdkSettings& keys) = 0;
    // Loads every plug-in the build holds.
    virtual void loadAllPlugins() = 0;
    // The ids of the loaded plug-ins.
    virtual std::vector<std::string> pluginIds() const = 0;
    // The channel id text.
    virtual std::string channelId() const = 0;

    // --- the user plug-in ---
    virtual bool hasUserPlugin() const = 0;
    // Registers the user plug-in's action listener.
    virtual void setUserListener(Listener listener) = 0;
    // Asks the user plug-in to log in.
    virtual void login() = 0;
    // The logged-in user's id at the SDK.
    virtual std::string userId() const = 0;
    // Whether the user plug-in supports the function name ("exit", "logout", "showToolBar" ...).
    virtual bool isFunctionSupported(const std::string& name) const = 0;
    // Calls the user plug-in's function name, with one int parameter when given.
    virtual void callFunction(const std::string& name, std::optional<int> param) = 0;

    // --- the analytics plug-in ---
    virtual bool hasAnalyticsPlugin() const = 0;
    virtual void setCaptureUncaughtException(bool on) = 0;
    virtual void setSessionContinueMillis(long millis) = 0;
    virtual void startTimedEvent(const std::string& name) = 0;
    virtual void logEvent(const std::string& name) = 0;

    // --- the push plug-in ---
    virtual bool hasPushPlugin() const = 0;
    virtual void setPushListener(Listener listener) = 0;
    virtual void startPush() = 0;
};
