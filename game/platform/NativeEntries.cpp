/*
 * Passes calls from Java threads on to the game. The title return and the plug-in load are posted
 * through the Java bridge, the login result is posted by SDKwrapper itself, and the account
 * getters answer at once from its locked copy.
 */
#include "game/platform/NativeEntries.h"

#include "engine/services/JavaBridge.h"
#include "game/platform/PluginChannel.h"
#include "game/platform/SDKwrapper.h"
#include "game/shell/LaunchHub.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NetManage.h"

namespace natives {

void nativeLogin(int code, const std::string& a, const std::string& b) {
    SDKwrapper::getInstance()->wrapperlogin(code, a, b);
}

void nativeToBegin() {
    engine::JavaBridge::postFromJava([] {
        // Looked up when the job runs, because the hub of the moment of the call may be gone by
        // then.
        if (LaunchHub* hub = LaunchHub::current()) hub->toBegin();
    });
}

std::string nativeGetUserID() { return SDKwrapper::getInstance()->publishedUserId(); }

std::string nativeGetToken() { return SDKwrapper::getInstance()->publishedToken(); }

void nativeSetMusic(bool on) { MusicManage::setMusicFromJava(on); }

void nativeInitPlugins() {
    engine::JavaBridge::postFromJava([] { PluginChannel::getInstance()->loadPlugins(); });
}

std::string nativeGetNetIP() { return NetManage::baseUrl(); }

}  // namespace natives
