// The channel-aggregation SDK's analytics plug-in; every call does nothing without it.
#pragma once

#include <string>

class Analytics {
public:
    // The process-wide instance.
    static Analytics* getInstance();

    // Reports crashes the plug-in sees.
    void setCaptureUncaughtException(bool on);
    // How long a paused session may last and still continue.
    void setSessionContinueMillis(long millis);
    // Begins the timed event name.
    void startTimedEvent(const std::string& name);
    // Logs the event name.
    void logEvent(const std::string& name);
};
