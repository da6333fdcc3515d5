#include "engine/services/JavaBridge.h"

#include <utility>

#include "engine/core/Director.h"

namespace engine {

void JavaBridge::postFromJava(std::function<void()> call) { Director::getInstance()->post(std::move(call)); }

JavaBridge* JavaBridge::getInstance() {
    static JavaBridge bridge;
    return &bridge;
}

void JavaBridge::registerStaticMethod(const std::string& className, const std::string& name,
                                      const std::string& signature, Method method) {
    m_methods[Key(className, name, signature)] = std::move(method);
}

void JavaBridge::clear() {
    m_methods.clear();
    m_backend = nullptr;
}

void JavaBridge::setBackend(Backend backend) { m_backend = std::move(backend); }

bool JavaBridge::hasStaticMethod(const std::string& className, const std::string& name,
                                 const std::string& signature) const {
    return m_methods.count(Key(className, name, signature)) != 0;
}

std::optional<JavaValue> JavaBridge::callStaticMethod(const std::string& className,
                                                      const std::string& name,
                                                      const std::string& signature,
                                                      const std::vector<JavaValue>& args) const {
    const auto it = m_methods.find(Key(className, name, signature));
    // An entry holding an empty function is passed over in favour of the backend.
    if (it == m_methods.end() || !it->second) {
        if (!m_backend) return std::nullopt;
        // Run from a copy, so a backend that calls setBackend or clear meanwhile does not destroy
        // the function being executed.
        const Backend backend = m_backend;
        return backend(className, name, signature, args);
    }
    const Method method = it->second;  // a stand-in may re-register itself while it runs
    return method(args);
}

}  // namespace engine
