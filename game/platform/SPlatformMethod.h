// Calls into the phone's Java side: device and application values, the channel login, exit and
// role report, the help page, sharing, the download page and the video offer. Each call falls
// back to a fixed default when the Java method is missing.
#pragma once

#include <functional>
#include <string>

class SPlatformMethod {
public:
    SPlatformMethod() = delete;

    // Whether the device has a network connection; false when the Java side cannot tell.
    static bool isConnect();
    // Opens the download page at url.
    static void contenturl(const std::string& url);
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
    // Starts the channel login (the plug-ins' once loaded, else the Java side's) / the second
    // login of the two-button panel.
    static void sdkLogin();
    static void sdkLogin2();
    // The channel's exit page: the plug-ins' first, the Java side's when they did not take the
    // Back key; non-zero when the plug-ins took it.
    static int sdkExit();
    // Reports the loaded role to the channel (only on the "uc" channel).
    static void sdkSubmit(const std::string& roleId, const std::string& roleName, int level, int treeTime);
    // Shares text (kind: the share target the Java side knows).
    static void sendReq(int kind, const std::string& text);
    // Opens the help page.
    static void openKuaiWen();
    // Plays a video offer; done learns whether it was watched. With no video service on this
    // device done hears false at once, so no caller waits forever.
    static void showVideo(std::function<void(bool)> done);

private:
    // The pending video offer's completion; empty when none is pending.
    static std::function<void(bool)> videocallback;
    // Calls the pending video completion with watched, if one is pending, and forgets it.
    static void videoCallBack(bool watched);
};
