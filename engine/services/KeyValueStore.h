// The game's local key-value store: typed values under text keys that survive a restart.
// Every set is committed before it returns, so a crash never loses a value already set.
#pragma once

#include <memory>
#include <string>

namespace engine {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // The current store. Until one is set, an in-memory store that keeps nothing on disk.
    static KeyValueStore* getInstance();
    // Replaces the store (the game opens its file store at start-up; tests their own);
    // null restores the in-memory default.
    static void setInstance(std::unique_ptr<KeyValueStore> store);

    // The value under key, or defaultValue when the key was never set.
    virtual int getInt(const std::string& key, int defaultValue) const = 0;
    virtual bool getBool(const std::string& key, bool defaultValue) const = 0;
    virtual float getFloat(const std::string& key, float defaultValue) const = 0;
    virtual double getDouble(const std::string& key, double defaultValue) const = 0;
    virtual std::string getString(const std::string& key, const std::string& defaultValue) const = 0;

    // Stores value under key, replacing what was there; committed when it returns.
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setDouble(const std::string& key, double value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;

    // Folds the committed values into the main file (they are already safe before this).
    virtual void flush() = 0;

    // Opens / closes a read batch: the reads between them see one snapshot and cost one
    // transaction. Batches nest; a set inside one is still committed before it returns.
    // A store without transactions ignores both.
    virtual void beginReadBatch() {}
    virtual void endReadBatch() {}

    // Opens / closes a write batch: the sets between them are committed together when the
    // outermost batch closes, so a crash keeps all of them or none. Reads inside see the sets
    // made so far. A store without transactions commits each set at once.
    virtual void beginWriteBatch() {}
    virtual void endWriteBatch() {}

    // A read batch for the life of a scope.
    class ReadBatch {
    public:
        explicit ReadBatch(KeyValueStore& store) : m_store(store) { m_store.beginReadBatch(); }
        ~ReadBatch() { m_store.endReadBatch(); }
        ReadBatch(const ReadBatch&) = delete;
        ReadBatch& operator=(const ReadBatch&) = delete;

    private:
        KeyValueStore& m_store;
    };

    // A write batch for the life of a scope.
    class WriteBatch {
    public:
        explicit WriteBatch(KeyValueStore& store) : m_store(store) { m_store.beginWriteBatch(); }
        ~WriteBatch() { m_store.endWriteBatch(); }
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;

    private:
        KeyValueStore& m_store;
    };
};

}  // namespace engine
