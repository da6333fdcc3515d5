#include "game/platform/SPlatformMethod.h"

#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/JavaBridge.h"

namespace {

constexpr const char* kPayClass = "org/pay/SDKPay";
constexpr const char* kStringResult = "()Ljava/lang/String;";

// The Java method's result when it exists and has type T.
template <class T>
std::optional<T> call(const char* className, const char* name, const char* signature,
                      const std::vector<engine::JavaValue>& args = {}) {
    const auto result =
        engine::JavaBridge::getInstance()->callStaticMethod(className, name, signature, args);
    if (!result) return std::nullopt;
    if (const T* value = std::get_if<T>(&*result)) return *value;
    engine::Log::warn("Java method ", className, ".", name, " answered with the wrong type");
    return std::nullopt;
}

std::string supportText(const char* name) {
    return call<std::string>(engine::JavaBridge::kSupportClass, name, kStringResult).value_or("");
}

}  // namespace

bool SPlatformMethod::isConnect() {
    return call<bool>(engine::JavaBridge::kSupportClass, "isConnect", "()Z").value_or(false);
}

std::string SPlatformMethod::getManifestInfo(const std::string& key, const std::string& fallback) {
    return call<std::string>(engine::JavaBridge::kSupportClass, "getManifestInfo",
                             "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                             {key, fallback})
        .value_or("");
}

std::string SPlatformMethod::getVersionCode() {
    const auto code = call<int>(engine::JavaBridge::kSupportClass, "getVersionCode", "()I");
    return code ? std::to_string(*code) : "1";
}

std::string SPlatformMethod::getVersionName() { return supportText("getVersionName"); }

std::string SPlatformMethod::getApplicationName() { return supportText("getApplicationName"); }

std::string SPlatformMethod::getChannelName() {
    return call<std::string>(kPayClass, "getChannelName", kStringResult).value_or("");
}

void SPlatformMethod::sdkInit() {
    engine::Log::info("channel plug-ins: no channel-aggregation SDK in this build");
}
