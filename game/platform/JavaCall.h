// The one way game code calls a static method of the Java side: by class, name and JNI
// signature, with the arguments as values. The answer is the method's result when the method
// exists and answered with the expected type, and nothing otherwise, so each caller applies its
// own default.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/services/JavaBridge.h"

namespace platform {

// Java signatures used by more than one call.
inline constexpr const char* kPayClass = "org/pay/SDKPay";
inline constexpr const char* kToolsClass = "org/tools/GameTools";
inline constexpr const char* kShareClass = "org/tools/ShareUtil";
inline constexpr const char* kUMengClass = "org/tools/UMengTools";
inline constexpr const char* kTextResult = "()Ljava/lang/String;";
inline constexpr const char* kVoid = "()V";
inline constexpr const char* kTextVoid = "(Ljava/lang/String;)V";

// The raw answer: nothing when the method is missing (or the call failed on the Java side).
std::optional<engine::JavaValue> callJava(const char* className, const char* name, const char* signature,
                                          const std::vector<engine::JavaValue>& args = {});

// The answer when the method exists and answered a T.
template <class T>
std::optional<T> callJavaAs(const char* className, const char* name, const char* signature,
                            const std::vector<engine::JavaValue>& args = {}) {
    const auto result = callJava(className, name, signature, args);
    if (!result) return std::nullopt;
    if (const T* value = std::get_if<T>(&*result)) return *value;
    return std::nullopt;
}

// Calls a method with no result; true when it exists.
bool callJavaVoid(const char* className, const char* name, const char* signature,
                  const std::vector<engine::JavaValue>& args = {});

}  // namespace platform
