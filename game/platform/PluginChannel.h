// The link to the channel-aggregation SDK: loads its plug-ins, logs in through its user plug-in
// and turns the plug-in's reports into the game's login, return to the title screen or end.
// Reports arrive on the SDK's thread and take effect on the game thread.
#pragma once

#include <string>

class PluginChannel {
public:
    // The user plug-in's result codes the game acts on.
    static constexpr int kLoginSuccess = 2;
    static constexpr int kLoginNetworkError = 3;
    static constexpr int kLogoutSuccess = 7;
    static constexpr int kExitPage = 12;
    static constexpr int kAccountSwitched = 15;
    static constexpr int kAccountSwitchFailed = 16;

    // The process-wide instance (a Singleton).
    static PluginChannel* getInstance();

    // Initialises the SDK with the keys of the settings, loads the plug-ins and starts the
    // analytics and push plug-ins; game thread.
    void loadPlugins();
    // Whether loadPlugins has run.
    bool isLoaded() const { return m_loaded; }
    // Whether a login through the SDK succeeded.
    bool isLoggedIn() const { return m_loggedIn; }
    // Asks the user plug-in to log in (nothing without one).
    void login();
    // The user plug-in's logout, tool bar at place, tool bar hidden, when supported.
    void logout();
    void showToolBar(int place);
    void hideToolBar();
    // Whether the user plug-in supports the function name.
    bool isFunctionSupported(const std::string& name) const;
    // The SDK user id (empty without a user plug-in) and the channel id.
    std::string getUserId() const;
    std::string getChannelId() const;
    // Non-zero when the SDK took care of the Back key.
    int Exit();
    // A report of the user plug-in, from any thread; acted on at the next frame.
    void onActionResult(int code, const std::string& message);
    // Acts on a report (game thread).
    void actOn(int code);

private:
    // Back on the title screen, the tool bar hidden.
    void backToTitle();
    // A successful SDK login: the account login on the game server.
    void loggedIn();

    bool m_loaded = false;
    bool m_loggedIn = false;
    // The SDK's exit page was asked for; every report clears it.
    bool m_exitPage = false;
};
