// The replaceable process-wide instance of a service: made by a factory on first use, swapped
// by tests and the runner.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace engine {

template <class T>
class ServiceSlot {
public:
    explicit ServiceSlot(std::function<std::unique_ptr<T>()> makeDefault) : m_makeDefault(std::move(makeDefault)) {}

    // The instance, made by the factory when the slot is empty.
    T* get() {
        const std::lock_guard lock(m_mutex);
        if (!m_instance) m_instance = m_makeDefault();
        return m_instance.get();
    }
    // Puts instance in the slot (null empties it) and hands back the one it held, so that the
    // caller destroys it outside the lock.
    std::unique_ptr<T> replace(std::unique_ptr<T> instance) {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_instance, std::move(instance));
    }

private:
    std::mutex m_mutex;
    std::function<std::unique_ptr<T>()> m_makeDefault;
    std::unique_ptr<T> m_instance;
};

}  // namespace engine
