/*
 * Routes the game's requests to static Java methods through callJavaAs and callJavaVoid, and puts
 * a default in place of an empty answer. Login and exit try PluginChannel first and fall back to
 * the Java pay class. sdkInit() loads the plug-ins, so a login made before that takes the Java
 * path. The only state kept here is the pending video callback, which showVideo() stores and
 * videoCallBack() consumes.
 */
#include "game/platform/SPlatformMethod.h"

#include <utility>

#include "engine/services/JavaBridge.h"
#include "game/platform/JavaCall.h"
#include "game/platform/PluginChannel.h"
#include "game/shell/VersionManager.h"

namespace {

using platform::callJavaAs;
using platform::callJavaVoid;
constexpr const char* kSupport = engine::JavaBridge::kSupportClass;

// For support methods that take no argument and return text.
std::string supportText(const char* name) {
    return callJavaAs<std::string>(kSupport, name, platform::kTextResult).value_or("");
}

}  // namespace

std::function<void(bool)> SPlatformMethod::videocallback;

bool SPlatformMethod::isConnect() { return callJavaAs<bool>(kSupport, "isConnect", "()Z").value_or(false); }

void SPlatformMethod::contenturl(const std::string& url) {
    callJavaVoid(kSupport, "contenturl", platform::kTextVoid, {url});
}

std::string SPlatformMethod::getManifestInfo(const std::string& key, const std::string& fallback) {
    return callJavaAs<std::string>(kSupport, "getManifestInfo",
                                   "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", {key, fallback})
        .value_or("");
}

std::string SPlatformMethod::getVersionCode() {
    // The optional tells a missing method from a real zero: a Java answer of 0 gives "0", and only
    // an empty one gives "1".
    const auto code = callJavaAs<int>(kSupport, "getVersionCode", "()I");
    return code ? std::to_string(*code) : "1";
}

std::string SPlatformMethod::getVersionName() { return supportText("getVersionName"); }

std::string SPlatformMethod::getApplicationName() { return supportText("getApplicationName"); }

std::string SPlatformMethod::getChannelName() {
    return callJavaAs<std::string>(platform::kPayClass, "getChannelName", platform::kTextResult).value_or("");
}

void SPlatformMethod::sdkInit() { PluginChannel::getInstance()->loadPlugins(); }

void SPlatformMethod::sdkLogin() {
    if (PluginChannel::getInstance()->isLoaded()) {
        PluginChannel::getInstance()->login();
        return;
    }
    callJavaVoid(platform::kPayClass, "sdkLogin", platform::kVoid);
}

void SPlatformMethod::sdkLogin2() {
    // With plug-ins loaded both logins end in the same login(); they differ only in the Java
    // method used otherwise.
    if (PluginChannel::getInstance()->isLoaded()) {
        PluginChannel::getInstance()->login();
        return;
    }
    callJavaVoid(platform::kPayClass, "sdkLogin2", platform::kVoid);
}

int SPlatformMethod::sdkExit() {
    const int taken = PluginChannel::getInstance()->Exit();
    // A result of 0 goes back to the caller even though the Java exit was requested here.
    if (taken == 0) callJavaVoid(platform::kPayClass, "sdkExit", platform::kVoid);
    return taken;
}

void SPlatformMethod::sdkSubmit(const std::string& roleId, const std::string& roleName, int level, int treeTime) {
    if (VersionManager::ChannelName != "uc") return;
    callJavaVoid(platform::kPayClass, "submit", "(Ljava/lang/String;Ljava/lang/String;II)V",
                 {roleId, roleName, level, treeTime});
}

void SPlatformMethod::sendReq(int kind, const std::string& text) {
    callJavaVoid(platform::kShareClass, "sendMsg", "(ILjava/lang/String;)V", {kind, text});
}

void SPlatformMethod::openKuaiWen() { callJavaVoid(platform::kToolsClass, "OpenKuaiWen", platform::kVoid); }

void SPlatformMethod::showVideo(std::function<void(bool)> done) {
    videocallback = std::move(done);
    videoCallBack(false);
}

void SPlatformMethod::videoCallBack(bool watched) {
    // Emptied before the call, so a callback that calls showVideo() again does not have its new
    // completion wiped, and none runs twice.
    auto done = std::exchange(videocallback, nullptr);
    if (done) done(watched);
}
