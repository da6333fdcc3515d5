#include "engine/services/KeyValueStore.h"

#include <mutex>

#include "engine/base/Log.h"
#include "engine/services/SqliteStore.h"

namespace engine {
namespace {

std::mutex& instanceMutex() {
    static std::mutex m;
    return m;
}

std::unique_ptr<KeyValueStore>& instance() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

}  // namespace

KeyValueStore* KeyValueStore::getInstance() {
    const std::lock_guard lock(instanceMutex());
    if (!instance()) {
        Log::warn("key-value store used before it was opened: values are kept in memory only");
        instance() = SqliteStore::openInMemory();
    }
    return instance().get();
}

void KeyValueStore::setInstance(std::unique_ptr<KeyValueStore> store) {
    const std::lock_guard lock(instanceMutex());
    instance() = std::move(store);
}

}  // namespace engine
