/*
 * Drives the aggregation SDK and turns its numeric reports into game actions. loadPlugins
 * registers the listener, so user plug-in reports reach the game only after it has run. A report
 * goes from the listener to onActionResult, which posts the bare code to actOn on the game thread.
 * There a login success becomes an account login on the game server, while a logout or account
 * switch leads back to the title screen.
 */
#include "game/platform/PluginChannel.h"

#include <iostream>

#include "engine/core/Director.h"
#include "engine/services/HttpClient.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/Settings.h"
#include "game/platform/AggregationSdk.h"
#include "game/platform/Analytics.h"
#include "game/platform/Push.h"
#include "game/shell/LaunchHub.h"
#include "game/shell/NetManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/VersionManager.h"

namespace {

// The plug-in whose presence keeps the account login of the title screen.
constexpr const char* kAccountLoginPlugin = "92";
// The channel that needs no account login on the game server.
constexpr const char* kNoServerLogin = "999999";
constexpr long kSessionContinueMillis = 15000;

// Asked for on each use and not stored, so an SDK put in place later is used from the next call
// on.
AggregationSdk& sdk() { return *AggregationSdk::get(); }

}  // namespace

PluginChannel* PluginChannel::getInstance() { return Singleton<PluginChannel>::getInstance(); }

void PluginChannel::loadPlugins() {
    std::cout << "Load plugins invoked" << std::endl;
    sdk().init(engine::Settings::get().anysdk);
    sdk().loadAllPlugins();
    // Asked only after loadAllPlugins, since a plug-in that is not loaded yet cannot take a
    // listener.
    if (sdk().hasUserPlugin()) {
        sdk().setUserListener([](int code, const std::string& message) {
            PluginChannel::getInstance()->onActionResult(code, message);
        });
    }
    Analytics::getInstance()->setCaptureUncaughtException(true);
    Analytics::getInstance()->setSessionContinueMillis(kSessionContinueMillis);
    Analytics::getInstance()->startTimedEvent("Load");
    Push::getInstance()->startPush();
    // Only a user plug-in can log the player in through the SDK: without one the title screen
    // keeps the account login.
    bool accountPlugin = false;
    for (const std::string& id : sdk().pluginIds()) accountPlugin = accountPlugin || id == kAccountLoginPlugin;
    // With a user plug-in present, ids "8" and "92" leave the flag as it was, while "8" alone
    // raises it. It is never lowered here.
    if (!accountPlugin && sdk().hasUserPlugin()) VersionManager::isAnysdkLogin = true;
    m_loaded = true;
}

void PluginChannel::login() {
    if (!sdk().hasUserPlugin()) return;
    sdk().login();
    Analytics::getInstance()->logEvent("login");
}

bool PluginChannel::isFunctionSupported(const std::string& name) const {
    return sdk().hasUserPlugin() && sdk().isFunctionSupported(name);
}

void PluginChannel::logout() {
    if (isFunctionSupported("logout")) sdk().callFunction("logout", std::nullopt);
}

void PluginChannel::showToolBar(int place) {
    if (isFunctionSupported("showToolBar")) sdk().callFunction("showToolBar", place);
}

void PluginChannel::hideToolBar() {
    if (isFunctionSupported("hideToolBar")) sdk().callFunction("hideToolBar", std::nullopt);
}

std::string PluginChannel::getUserId() const { return sdk().hasUserPlugin() ? sdk().userId() : ""; }

std::string PluginChannel::getChannelId() const { return sdk().channelId(); }

// Answers 1 when the SDK took the Back key and 0 when the caller has to handle it. On channel
// "000020" a first press calls the SDK's exit function and sets m_exitPage; a second press with no
// report in between only clears the flag and still answers 1; a third calls exit again. Channel
// "000023" is left to the caller every time.
int PluginChannel::Exit() {
    if (!sdk().hasUserPlugin()) return 0;
    const std::string channel = getChannelId();
    if (channel == "000023") return 0;
    if (channel == "000020" && m_exitPage) {
        m_exitPage = false;
        return 1;
    }
    if (!isFunctionSupported("exit")) return 0;
    m_exitPage = true;
    sdk().callFunction("exit", std::nullopt);
    return 1;
}

void PluginChannel::onActionResult(int code, const std::string&) {
    // The SDK's message may carry account details: only the code is written out.
    std::cout << "PluginChannel, onActionResult:" << code << std::endl;
    // Posted because actOn changes screens and may end the director, which must not happen on the
    // SDK's thread.
    engine::JavaBridge::postFromJava([code] { PluginChannel::getInstance()->actOn(code); });
}

void PluginChannel::actOn(int code) {
    // Cleared before the code is examined, so a report the switch ignores also lets the next Back
    // press call exit again.
    m_exitPage = false;
    switch (code) {
        case kLoginSuccess:
            loggedIn();
            break;
        case kLoginNetworkError:
            screenkit::say("lianjiechaoshi");
            break;
        case kLogoutSuccess:
        case kAccountSwitched:
            backToTitle();
            break;
        case kExitPage:
            engine::Director::getInstance()->end();
            break;
        case kAccountSwitchFailed:
            // A failed switch is answered by channel: "000054" goes straight to the title screen,
            // "000466" asks for a logout, whose success report then leads there, and other
            // channels stay where they are.
            if (getChannelId() == "000054") {
                backToTitle();
            } else if (getChannelId() == "000466") {
                logout();
            }
            break;
        default:
            break;
    }
}

// Without a hub there is no screen to change, but the tool bar is still hidden.
void PluginChannel::backToTitle() {
    if (LaunchHub* hub = LaunchHub::current()) hub->toBegin();
    hideToolBar();
}

void PluginChannel::loggedIn() {
    LaunchHub* hub = LaunchHub::current();
    // The login continues on the title screen, so a success that arrives while another screen is
    // up only leads back there, and m_loggedIn stays unchanged.
    if (!hub || !hub->getTitleScreen()) {
        backToTitle();
        return;
    }
    UserData& user = *Singleton<UserData>::getInstance();
    const std::string channel = getChannelId();
    if (channel == kNoServerLogin) {
        // No server login: the data of the account the model holds is asked for, then loading starts.
        user.loadNetData(false);
        hub->titleBeginLoad();
    } else {
        Singleton<NetManage>::getInstance()->sendMessage(
            "user/user_login.lua",
            {{"username", getUserId()}, {"password", channel}, {"uuid", std::to_string(user.getuuid())}},
            [](const engine::HttpResponse& response) {
                // The answer comes after this method has returned, so the hub is looked up again;
                // without one the answer is dropped.
                if (LaunchHub* current = LaunchHub::current()) current->titleLoginAnswer(response, "user/user_login.lua");
            });
    }
    showToolBar(1);
    // Records the SDK's success, not the game server's: the request sent above may still be
    // unanswered.
    m_loggedIn = true;
}
