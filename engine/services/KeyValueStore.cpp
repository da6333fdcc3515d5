/*
 * Holds the process-wide store in a slot. If a store is asked for while the slot is empty, the
 * factory logs a warning and fills it with an in-memory SQLite store.
 */
#include "engine/services/KeyValueStore.h"

#include "engine/base/Log.h"
#include "engine/services/ServiceSlot.h"
#include "engine/services/SqliteStore.h"

namespace engine {
namespace {

ServiceSlot<KeyValueStore>& slot() {
    static ServiceSlot<KeyValueStore> s([]() -> std::unique_ptr<KeyValueStore> {
        Log::warn("key-value store used before it was opened: values are kept in memory only");
        return SqliteStore::openInMemory();
    });
    return s;
}

}  // namespace

KeyValueStore* KeyValueStore::getInstance() { return slot().get(); }

void KeyValueStore::setInstance(std::unique_ptr<KeyValueStore> store) { slot().replace(std::move(store)); }

}  // namespace engine
