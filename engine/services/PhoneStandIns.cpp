#include "engine/services/PhoneStandIns.h"

#include <string>
#include <vector>

#include "engine/services/JavaBridge.h"

namespace engine {
namespace {

constexpr const char* kString = "()Ljava/lang/String;";

JavaValue text(const std::string& s) { return JavaValue{s}; }

}  // namespace

void registerPhoneStandIns(const PhoneSettings& phone) {
    JavaBridge& bridge = *JavaBridge::getInstance();
    const char* support = JavaBridge::kSupportClass;
    // The value held matches the return type in the signature: bool for Z, int for I, std::string
    // for a Java string.
    bridge.registerStaticMethod(support, "isConnect", "()Z",
                                [on = phone.networkConnected](const auto&) { return JavaValue{on}; });
    bridge.registerStaticMethod(support, "getVersionCode", "()I",
                                [code = phone.versionCode](const auto&) { return JavaValue{code}; });
    bridge.registerStaticMethod(support, "getVersionName", kString,
                                [name = phone.versionName](const auto&) { return text(name); });
    bridge.registerStaticMethod(support, "getApplicationName", kString,
                                [name = phone.applicationName](const auto&) { return text(name); });
    // getManifestInfo(key, default): the manifest value, else the caller's default.
    bridge.registerStaticMethod(
        support, "getManifestInfo", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
        [manifest = phone.manifest](const std::vector<JavaValue>& args) {
            // An argument that is missing or not a string leaves a null pointer, so a short call
            // is answered rather than throwing: no key means no lookup, no default means an empty
            // string.
            const auto* key = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
            const auto* fallback = args.size() < 2 ? nullptr : std::get_if<std::string>(&args[1]);
            const auto it = key ? manifest.find(*key) : manifest.end();
            if (it != manifest.end()) return text(it->second);
            return text(fallback ? *fallback : "");
        });
    bridge.registerStaticMethod("org/pay/SDKPay", "getChannelName", kString,
                                [name = phone.channelName](const auto&) { return text(name); });
}

}  // namespace engine
