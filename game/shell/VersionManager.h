// The edition of the running game: the channel and version values the Java side reports at
// launch, and the flags derived from them. Process-wide values, written at launch.
#pragma once

#include <string>

class VersionManager {
public:
    VersionManager() = delete;

    // How a channel's players log in.
    enum class LoginRoute {
        ChannelSdk,  // through that channel's SDK on the Java side
        Account,     // straight to the game server; no channel plug-ins
        Plugins,     // through the channel-aggregation SDK's plug-ins
    };
    // The login route of a channel name (an empty name loads the plug-ins).
    static LoginRoute loginRouteFor(const std::string& channelName);

    static std::string ChannelName;
    static std::string UMChannel;
    static std::string ClientVersionCode;
    static std::string ClientVersionName;
    static std::string GameName;
    static std::string localVersion;
    static bool isAnysdkLogin;
    static bool isweixin;
    static bool isDrovane;
};
