/*
 * Sends each analytics event to a static method of one Java class, and tells the caller nothing
 * when that fails.
 */
#include "game/platform/UMClickAgent.h"

#include <atomic>

#include "engine/base/Log.h"
#include "game/platform/JavaCall.h"

namespace {

void sendLabel(const char* name, const std::string& label) {
    platform::callJavaVoid(platform::kUMengClass, name, platform::kTextVoid, {label});
}

}  // namespace

void UMClickAgent::UMstartLevel(const std::string& label) { sendLabel("UMstartLevel", label); }

void UMClickAgent::UMfailLevel(const std::string& label) { sendLabel("UMfailLevel", label); }

void UMClickAgent::UMfinishLevel(const std::string& label) { sendLabel("UMfinishLevel", label); }

void UMClickAgent::UMpay(int money, int diamonds, int source) {
    // The three ints must match "(III)V" in number and order.
    platform::callJavaVoid(platform::kUMengClass, "UMpay", "(III)V", {money, diamonds, source});
}

void UMClickAgent::onEvent(const std::string& id, const std::string& label) {
    // Without a Java side every event fails alike: said once, until the Java side answers again.
    static std::atomic<bool> said{false};
    if (platform::callJavaVoid(platform::kUMengClass, "clickAgentOnEvent", "(Ljava/lang/String;Ljava/lang/String;)V",
                               {id, label})) {
        // Rearms the message: of the outcomes fail, fail, success, fail, the first and the last
        // are logged.
        said = false;
    } else if (!said.exchange(true)) {
        engine::Log::info("error to UMClickAgent::onEvent");
    }
}
