/*
 * Turns a bridge call made of plain C++ values into a static Java method call, and its result back
 * into an engine::JavaValue. call() parses the signature, gets this thread's JNIEnv, looks up
 * class and method, converts the arguments and picks the JNI call by the result letter. A failure
 * at one of these steps gives an empty optional. toJava() and fromJava() convert the texts and
 * also serve the native functions that Java calls.
 */
#include "game/platform/jni/JniBackend.h"

#include <cstdint>

#include "engine/base/Log.h"

namespace platform {
namespace {

// Room for the class, the method's string arguments and its result.
constexpr jint kLocalFrame = 16;

// Clears a pending Java exception; true when there was one.
bool cleared(JNIEnv* env) {
    // JNI permits only a few functions while an exception is pending, so this has to run before
    // other JNI work goes on.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// The argument types of a signature "(...)R", one letter each ('L' for a string), and the
// result letter; false for any type the bridge does not carry (int, boolean, string, void).
bool parseSignature(const std::string& signature, std::string& params, char& result) {
    if (signature.empty() || signature[0] != '(') return false;
    std::size_t i = 1;
    // For "(ILjava/lang/String;)V" the loop collects "IL" and stops at the ')' at index 20,
    // leaving "V" as the result.
    while (i < signature.size() && signature[i] != ')') {
        const char c = signature[i];
        if (c == 'L') {
            const std::size_t end = signature.find(';', i);
            if (end == std::string::npos || signature.compare(i, end - i + 1, "Ljava/lang/String;") != 0) return false;
            i = end + 1;
        } else if (c == 'I' || c == 'Z') {
            ++i;
        } else {
            return false;
        }
        params.push_back(c);
    }
    // Catches a missing ')', where the loop ends with i at the size, as well as a ')' with nothing
    // after it.
    if (i + 1 >= signature.size()) return false;
    const std::string rest = signature.substr(i + 1);
    if (rest == "Ljava/lang/String;") {
        result = 'L';
    } else if (rest == "V" || rest == "I" || rest == "Z") {
        result = rest[0];
    } else {
        return false;
    }
    return true;
}

// The argument as a JNI value of type; false when it does not fit.
bool toValue(JNIEnv* env, char type, const engine::JavaValue& arg, jvalue& out) {
    // The held type must match the letter exactly, with no conversion between int and bool: the
    // JNI call reads the jvalue union by the signature and would otherwise take the wrong member.
    switch (type) {
        case 'I':
            if (const int* v = std::get_if<int>(&arg)) {
                out.i = *v;
                return true;
            }
            return false;
        case 'Z':
            if (const bool* v = std::get_if<bool>(&arg)) {
                out.z = *v ? JNI_TRUE : JNI_FALSE;
                return true;
            }
            return false;
        case 'L':
            if (const std::string* v = std::get_if<std::string>(&arg)) {
                // A local reference, freed when call() pops its frame.
                out.l = JniBackend::toJava(env, *v);
                return out.l != nullptr;
            }
            return false;
        default:
            return false;
    }
}

// Appends code point cp as UTF-8.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+4E2D takes this branch and becomes E4 B8 AD.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at text[i]; a malformed byte becomes U+FFFD.
std::uint32_t nextCodePoint(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    std::uint32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        // A stray continuation byte or an impossible lead. Stepping one byte keeps the loop in
        // toJava() moving.
        ++i;
        return 0xFFFD;
    }
    // The sequence would run past the end: the rest of the text becomes one U+FFFD and no byte is
    // read out of range.
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        i = text.size();
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + static_cast<std::size_t>(k));
        if ((b & 0xC0) != 0x80) {
            // Resumes at the byte that broke the sequence, so E4 41 42 gives U+FFFD, then "A" and
            // "B".
            i += static_cast<std::size_t>(k);
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    // Surrogate values are not characters in UTF-8, and beyond 0x10FFFF no surrogate pair could
    // hold the value.
    return cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ? 0xFFFD : cp;
}

}  // namespace

jstring JniBackend::toJava(JNIEnv* env, const std::string& text) {
    std::u16string units;
    // Enough for any input: a sequence of one to three bytes makes one unit, one of four bytes
    // makes two.
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t cp = nextCodePoint(text, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction, which splits into D83D and DE00.
            units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
    }
    // NewString takes UTF-16 with a length. NewStringUTF would expect modified UTF-8, which
    // encodes characters above U+FFFF and the zero character differently.
    jstring result = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (cleared(env)) return nullptr;
    return result;
}

std::string JniBackend::fromJava(JNIEnv* env, jstring text) {
    if (!text) return "";
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        cleared(env);
        return "";
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        std::uint32_t cp = chars[i];
        // Joins a high surrogate with the low one after it, D83D DE00 giving U+1F600; a surrogate
        // without its partner becomes U+FFFD below.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        appendUtf8(out, cp);
    }
    env->ReleaseStringChars(text, chars);
    return out;
}

JNIEnv* JniBackend::env() const {
    void* env = nullptr;
    // A JNIEnv belongs to one thread, so it is asked for on each call and not stored. A thread the
    // VM does not know yet is attached first.
    if (m_vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(env);
    if (m_vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

std::optional<engine::JavaValue> JniBackend::call(const std::string& className, const std::string& name,
                                                  const std::string& signature,
                                                  const std::vector<engine::JavaValue>& args) const {
    std::string params;
    char result = 'V';
    // Checked before any JNI work; the equal sizes also let the loop below index params and args
    // together.
    if (!parseSignature(signature, params, result) || params.size() != args.size()) return std::nullopt;
    JNIEnv* e = env();
    // After a failed push there is no frame to pop, so this path only clears the exception and
    // leaves.
    if (!e || e->PushLocalFrame(kLocalFrame) != JNI_OK) {
        if (e) cleared(e);
        return std::nullopt;
    }
    std::optional<engine::JavaValue> answer;
    jclass cls = e->FindClass(className.c_str());
    jmethodID method = cls && !cleared(e) ? e->GetStaticMethodID(cls, name.c_str(), signature.c_str()) : nullptr;
    // Also clears what a failed FindClass left, since a null cls skips the check in the line
    // above.
    if (cleared(e)) method = nullptr;
    std::vector<jvalue> values(args.size());
    bool fits = method != nullptr;
    for (std::size_t i = 0; fits && i < args.size(); ++i) fits = toValue(e, params[i], args[i], values[i]);
    if (fits) {
        const jvalue* argv = values.empty() ? nullptr : values.data();
        switch (result) {
            case 'V':
                e->CallStaticVoidMethodA(cls, method, argv);
                // A void call has no result, but the optional must hold something to differ from a
                // missing method.
                answer = engine::JavaValue{};
                break;
            case 'I':
                answer = engine::JavaValue{static_cast<int>(e->CallStaticIntMethodA(cls, method, argv))};
                break;
            case 'Z':
                answer = engine::JavaValue{e->CallStaticBooleanMethodA(cls, method, argv) == JNI_TRUE};
                break;
            case 'L': {
                const auto text = static_cast<jstring>(e->CallStaticObjectMethodA(cls, method, argv));
                // fromJava() makes JNI calls, which are not allowed while the method's exception
                // is pending.
                if (!e->ExceptionCheck()) answer = engine::JavaValue{fromJava(e, text)};
                break;
            }
            default:
                break;
        }
        // The value returned by a method that threw means nothing, so an answer already stored is
        // dropped.
        if (cleared(e)) {
            engine::Log::warn("Java method ", className, ".", name, " threw; its default is used");
            answer.reset();
        }
    }
    // Frees the class, argument and result references together; the result text has already been
    // copied into answer.
    e->PopLocalFrame(nullptr);
    return answer;
}

void JniBackend::install() const {
    // The lambda holds its own copy, so this object may be destroyed after install(); only the VM
    // pointer is shared.
    engine::JavaBridge::getInstance()->setBackend(
        [self = *this](const std::string& c, const std::string& n, const std::string& s,
                       const std::vector<engine::JavaValue>& a) { return self.call(c, n, s, a); });
}

}  // namespace platform
