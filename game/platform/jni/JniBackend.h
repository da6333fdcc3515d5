// The Java side reached through a real Java VM: calls of the Java bridge that no stand-in takes
// become static method calls over JNI. Every call runs in a local frame (its references are
// freed however it ends), clears a Java exception and then reports the method missing, so the
// game applies its default. Texts cross as UTF-16; a null Java string is empty text.
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/services/JavaBridge.h"

namespace platform {

class JniBackend {
public:
    explicit JniBackend(JavaVM* vm) : m_vm(vm) {}

    // Calls className.name with signature; nothing when the class or method is missing, the
    // arguments do not fit the signature, or the method threw.
    std::optional<engine::JavaValue> call(const std::string& className, const std::string& name,
                                          const std::string& signature,
                                          const std::vector<engine::JavaValue>& args) const;
    // Makes this the Java bridge's backend (the VM must outlive the bridge's use of it).
    void install() const;

    // UTF-8 text to a Java string (null when the VM is out of memory).
    static jstring toJava(JNIEnv* env, const std::string& text);
    // A Java string to UTF-8 text; null is "".
    static std::string fromJava(JNIEnv* env, jstring text);

private:
    JNIEnv* env() const;

    JavaVM* m_vm;
};

// Registers the seven native functions of the Java classes org/pay/SDKPay and org/pay/wrapper;
// false (with the Java exception cleared) when a class or a method does not match.
bool registerNatives(JNIEnv* env);

}  // namespace platform
