/*
 * Holds the starting values of the channel and version settings and maps a channel name to its
 * login route by exact, case-sensitive comparison.
 */
#include "game/shell/VersionManager.h"

#include <array>
#include <string_view>

// These values stand until something overwrites them; the flags start as false.
std::string VersionManager::ChannelName = "null";
std::string VersionManager::UMChannel = "null";
std::string VersionManager::ClientVersionCode = "1";
std::string VersionManager::ClientVersionName = "1.0.0";
std::string VersionManager::GameName = "2048";
std::string VersionManager::localVersion = "1";
bool VersionManager::isAnysdkLogin = false;
bool VersionManager::isweixin = false;
bool VersionManager::isDrovane = false;

VersionManager::LoginRoute VersionManager::loginRouteFor(const std::string& channelName) {
    static constexpr std::array<std::string_view, 7> kChannelSdk = {
        "uc", "kupai", "16wifi", "huawei", "xianzai", "yijie", "vivo"};
    for (const std::string_view name : kChannelSdk) {
        if (channelName == name) return LoginRoute::ChannelSdk;
    }
    if (channelName == "qq" || channelName == "anysdk") return LoginRoute::Account;
    // Every name not matched above ends here, including the starting value "null".
    return LoginRoute::Plugins;
}
