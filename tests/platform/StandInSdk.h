// An aggregation SDK for tests: its plug-ins, channel and user id are set by the test; it
// records every call as a line ("login", "callFunction exit", "logEvent login") and reports
// action results from a thread of its own, as the real SDK does.
#pragma once

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/platform/AggregationSdk.h"

namespace platformtest {

class StandInSdk final : public AggregationSdk {
public:
    void init(const engine::AnySdkSettings& keys) override { add("init " + keys.appKey); }
    void loadAllPlugins() override { add("loadAllPlugins"); }
    std::vector<std::string> pluginIds() const override { return plugins; }
    std::string channelId() const override { return channel; }
    bool hasUserPlugin() const override { return userPlugin; }
    void setUserListener(Listener l) override {
        add("setUserListener");
        listener = std::move(l);
    }
    void login() override { add("login"); }
    std::string userId() const override { return user; }
    bool isFunctionSupported(const std::string& name) const override { return supported.count(name) != 0; }
    void callFunction(const std::string& name, std::optional<int> param) override {
        add("callFunction " + name + (param ? " " + std::to_string(*param) : ""));
    }
    bool hasAnalyticsPlugin() const override { return analyticsPlugin; }
    void setCaptureUncaughtException(bool on) override { add(std::string("capture ") + (on ? "1" : "0")); }
    void setSessionContinueMillis(long ms) override { add("continue " + std::to_string(ms)); }
    void startTimedEvent(const std::string& name) override { add("startTimedEvent " + name); }
    void logEvent(const std::string& name) override { add("logEvent " + name); }
    bool hasPushPlugin() const override { return pushPlugin; }
    void setPushListener(Listener) override { add("setPushListener"); }
    void startPush() override { add("startPush"); }

    // Reports code from another thread and waits for the report to be handed over.
    void reportFromThread(int code, const std::string& message) {
        std::thread([this, code, message] { listener(code, message); }).join();
    }
    // The calls so far.
    std::vector<std::string> taken() {
        const std::lock_guard lock(m_mutex);
        return m_calls;
    }

    std::vector<std::string> plugins;
    std::string channel = "000255";
    std::string user = "sdkuser";
    bool userPlugin = true;
    bool analyticsPlugin = true;
    bool pushPlugin = true;
    std::set<std::string> supported{"exit", "logout", "showToolBar", "hideToolBar"};
    Listener listener;

private:
    void add(std::string call) {
        const std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(call));
    }
    std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

}  // namespace platformtest
