/*
 * Passes static Java calls to the engine's bridge, and narrows the answer to "did it run" for
 * methods without a result.
 */
#include "game/platform/JavaCall.h"

#include "engine/base/Log.h"

namespace platform {

std::optional<engine::JavaValue> callJava(const char* className, const char* name, const char* signature,
                                          const std::vector<engine::JavaValue>& args) {
    return engine::JavaBridge::getInstance()->callStaticMethod(className, name, signature, args);
}

bool callJavaVoid(const char* className, const char* name, const char* signature,
                  const std::vector<engine::JavaValue>& args) {
    const auto result = callJava(className, name, signature, args);
    // An unexpected value is only logged: the method did run, so the caller still gets true.
    if (result && !std::holds_alternative<std::monostate>(*result)) {
        engine::Log::warn("Java method ", className, ".", name, " answered a value where none was expected");
    }
    return result.has_value();
}

}  // namespace platform
