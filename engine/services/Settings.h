// The game's settings, read from res/settings.json at start-up (or the file given with
// --settings): the server's address, the values a phone's Java side would report, the SDK
// keys and addresses. Unknown keys are ignored; keys left out keep their defaults. Secrets
// (SDK keys, the fixed UC password) live only here and are never logged.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

// What the Java side of a phone would report.
struct PhoneSettings {
    std::string channelName;
    int versionCode = 1;
    std::string versionName = "1.0.0";
    std::string applicationName;
    std::map<std::string, std::string> manifest;  // meta-data values by name, e.g. "UMENG_CHANNEL"
    bool networkConnected = true;
};

// The channel-aggregation SDK's credentials.
struct AnySdkSettings {
    std::string appKey;
    std::string appSecret;
    std::string privateKey;
    std::string loginServer;
};

// The UC channel's values.
struct UcSettings {
    std::string apiKey;
    int gameId = 0;
    std::string password;
};

struct Settings {
    std::string server;           // the game server's address, e.g. "http://127.0.0.1:8080/"
    double httpTimeout = 30.0;    // total time-out of one request, in seconds
    int httpMaxAnswerBytes = 4 * 1024 * 1024;  // a longer answer fails its request
    std::string downloadAddress;  // the promoted game's download page
    PhoneSettings phone;
    AnySdkSettings anysdk;
    UcSettings uc;

    // The settings in force (the defaults above until set); set them at start-up, read them on
    // the game thread.
    static const Settings& get();
    // Puts settings in force.
    static void set(Settings settings);
    // Reads the JSON file at path. On failure returns nothing and sets error to one line naming
    // the file and what is wrong with it.
    static std::optional<Settings> load(const std::string& path, std::string& error);
    // The same from JSON text; name stands for the file in messages.
    static std::optional<Settings> parse(const std::string& json, const std::string& name,
                                         std::string& error);
};

}  // namespace engine
