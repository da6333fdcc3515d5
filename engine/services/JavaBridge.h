// The Java side of the phone, stood in for: a registry of static methods keyed by class,
// method name and JNI signature. Tests and the runner register C++ stand-ins; a call to a
// method nobody registered goes to the backend (a real Java VM, when one is set) or reports
// "missing", and the caller applies its own default.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace engine {

// A Java argument or result: void (monostate), int, boolean or string.
using JavaValue = std::variant<std::monostate, int, bool, std::string>;

class JavaBridge {
public:
    using Method = std::function<JavaValue(const std::vector<JavaValue>& args)>;
    // Where calls with no stand-in go: nothing when the method is missing or the call failed.
    using Backend = std::function<std::optional<JavaValue>(const std::string& className, const std::string& name,
                                                           const std::string& signature,
                                                           const std::vector<JavaValue>& args)>;

    // The engine's own Java support class, to which the game adds its static methods.
    static constexpr const char* kSupportClass = "org/huoguo/engine/EngineHelper";

    // The process-wide registry (game thread).
    static JavaBridge* getInstance();

    // Registers (or replaces) the stand-in for class / name / signature, e.g.
    // ("org/pay/SDKPay", "getChannelName", "()Ljava/lang/String;").
    void registerStaticMethod(const std::string& className, const std::string& name,
                              const std::string& signature, Method method);
    // Forgets every stand-in and the backend.
    void clear();
    // Sends calls that no stand-in takes to backend (empty: none).
    void setBackend(Backend backend);
    // True when a stand-in is registered for class / name / signature.
    bool hasStaticMethod(const std::string& className, const std::string& name,
                         const std::string& signature) const;
    // Delivers a call that arrives from a Java thread (an exported native function): call runs
    // on the game thread at the next frame. Callable from any thread.
    static void postFromJava(std::function<void()> call);

    // Calls the stand-in with args, else the backend; nothing ("missing") when neither answers.
    std::optional<JavaValue> callStaticMethod(const std::string& className, const std::string& name,
                                              const std::string& signature,
                                              const std::vector<JavaValue>& args = {}) const;

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, Method> m_methods;
    Backend m_backend;
};

}  // namespace engine
