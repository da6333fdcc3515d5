// The native functions the Java side calls, exported under their JNI names and registered by
// name and signature; each is a thin shim over the game's plain entry.
#include <jni.h>

#include "game/platform/NativeEntries.h"
#include "game/platform/jni/JniBackend.h"

using platform::JniBackend;

extern "C" {

// The strings are copied into std::string before the game's entry runs, so it handles no JNI
// reference, and a null a or b arrives as "". The exported name spells out the class and the
// method, as JNI's lookup by name requires.
JNIEXPORT void JNICALL Java_org_pay_SDKPay_nativeLogin(JNIEnv* env, jclass, jint code, jstring a, jstring b) {
    natives::nativeLogin(code, JniBackend::fromJava(env, a), JniBackend::fromJava(env, b));
}

JNIEXPORT void JNICALL Java_org_pay_SDKPay_nativeToBegin(JNIEnv*, jclass) { natives::nativeToBegin(); }

// The result is a local reference that the VM passes on to the Java caller; it is null when
// toJava() could not make the string.
JNIEXPORT jstring JNICALL Java_org_pay_SDKPay_nativeGetUserID(JNIEnv* env, jclass) {
    return JniBackend::toJava(env, natives::nativeGetUserID());
}

JNIEXPORT jstring JNICALL Java_org_pay_SDKPay_nativeGetToken(JNIEnv* env, jclass) {
    return JniBackend::toJava(env, natives::nativeGetToken());
}

JNIEXPORT void JNICALL Java_org_pay_SDKPay_nativeSetMusic(JNIEnv*, jclass, jboolean on) {
    natives::nativeSetMusic(on == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_org_pay_wrapper_nativeInitPlugins(JNIEnv*, jclass) { natives::nativeInitPlugins(); }

JNIEXPORT jstring JNICALL Java_org_pay_SDKPay_nativeGetNetIP(JNIEnv* env, jclass) {
    return JniBackend::toJava(env, natives::nativeGetNetIP());
}

}  // extern "C"

namespace platform {
namespace {

// N is deduced from the array, so the count given to RegisterNatives follows the table when an
// entry is added or removed.
template <std::size_t N>
bool registerOn(JNIEnv* env, const char* className, const JNINativeMethod (&methods)[N]) {
    jclass cls = env->FindClass(className);
    if (!cls) {
        env->ExceptionClear();
        return false;
    }
    const bool ok = env->RegisterNatives(cls, methods, static_cast<jint>(N)) == JNI_OK;
    // A method that Java does not declare as native with this signature makes RegisterNatives
    // throw; the exception is cleared so that the next class can still be looked up.
    if (env->ExceptionCheck()) env->ExceptionClear();
    env->DeleteLocalRef(cls);
    return ok;
}

// Accepts a function pointer of any signature, as the fnPtr field is a plain void*.
void* fn(auto* f) { return reinterpret_cast<void*>(f); }

}  // namespace

bool registerNatives(JNIEnv* env) {
    // Name and signature must match the Java declaration exactly. The casts serve jni.h variants
    // whose fields are non-const char*.
    const JNINativeMethod pay[] = {
        {const_cast<char*>("nativeLogin"), const_cast<char*>("(ILjava/lang/String;Ljava/lang/String;)V"),
         fn(&Java_org_pay_SDKPay_nativeLogin)},
        {const_cast<char*>("nativeToBegin"), const_cast<char*>("()V"), fn(&Java_org_pay_SDKPay_nativeToBegin)},
        {const_cast<char*>("nativeGetUserID"), const_cast<char*>("()Ljava/lang/String;"),
         fn(&Java_org_pay_SDKPay_nativeGetUserID)},
        {const_cast<char*>("nativeGetToken"), const_cast<char*>("()Ljava/lang/String;"),
         fn(&Java_org_pay_SDKPay_nativeGetToken)},
        {const_cast<char*>("nativeSetMusic"), const_cast<char*>("(Z)V"), fn(&Java_org_pay_SDKPay_nativeSetMusic)},
        {const_cast<char*>("nativeGetNetIP"), const_cast<char*>("()Ljava/lang/String;"),
         fn(&Java_org_pay_SDKPay_nativeGetNetIP)},
    };
    const JNINativeMethod wrapper[] = {
        {const_cast<char*>("nativeInitPlugins"), const_cast<char*>("()V"), fn(&Java_org_pay_wrapper_nativeInitPlugins)},
    };
    // Stored first and tested last, so the wrapper class is registered even when SDKPay fails; the
    // result is true only when both succeed.
    const bool payOk = registerOn(env, "org/pay/SDKPay", pay);
    return registerOn(env, "org/pay/wrapper", wrapper) && payOk;
}

}  // namespace platform
