// Calls into the phone's Java side: device and application values the game asks for at launch
// and while it runs. Each call falls back to a fixed default when the Java method is missing.
#pragma once

#include <string>

class SPlatformMethod {
public:
    SPlatformMethod() = delete;

    // Whether the device has a network connection; false when the Java side cannot tell.
    static bool isConnect();
    // The manifest value of key; the Java side answers fallback when the key is absent; empty
    // text when the method is missing.
    static std::string getManifestInfo(const std::string& key, const std::string& fallback);
    // The application's version code as a decimal; "1" when missing.
    static std::string getVersionCode();
    // The application's version name; empty text when missing.
    static std::string getVersionName();
    // The application's display name; empty text when missing.
    static std::string getApplicationName();
    // The distribution channel's name; empty text when missing.
    static std::string getChannelName();
    // Loads the channel-aggregation SDK's plug-ins.
    static void sdkInit();
};
