// A key-value store that counts the reads and writes it passes on to another store (in memory
// unless given one) and can list the keys read, for tests and benchmarks that must show what a
// code path asks of the store.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/KeyValueStore.h"
#include "engine/services/SqliteStore.h"

namespace testsupport {

class CountingStore final : public engine::KeyValueStore {
public:
    explicit CountingStore(std::unique_ptr<engine::KeyValueStore> inner = engine::SqliteStore::openInMemory())
        : m_inner(std::move(inner)) {}

    mutable int reads = 0;             // gets since construction
    int writes = 0;                    // sets since construction
    int batches = 0;                   // read batches begun
    bool recordKeys = false;           // when set, each key read is appended to keysRead
    mutable std::vector<std::string> keysRead;

    int getInt(const std::string& key, int defaultValue) const override { return count(key, m_inner->getInt(key, defaultValue)); }
    bool getBool(const std::string& key, bool defaultValue) const override { return count(key, m_inner->getBool(key, defaultValue)); }
    float getFloat(const std::string& key, float defaultValue) const override { return count(key, m_inner->getFloat(key, defaultValue)); }
    double getDouble(const std::string& key, double defaultValue) const override { return count(key, m_inner->getDouble(key, defaultValue)); }
    std::string getString(const std::string& key, const std::string& defaultValue) const override {
        return count(key, m_inner->getString(key, defaultValue));
    }

    void setInt(const std::string& key, int value) override { ++writes, m_inner->setInt(key, value); }
    void setBool(const std::string& key, bool value) override { ++writes, m_inner->setBool(key, value); }
    void setFloat(const std::string& key, float value) override { ++writes, m_inner->setFloat(key, value); }
    void setDouble(const std::string& key, double value) override { ++writes, m_inner->setDouble(key, value); }
    void setString(const std::string& key, const std::string& value) override { ++writes, m_inner->setString(key, value); }

    void flush() override { m_inner->flush(); }
    void beginReadBatch() override {
        ++batches;
        m_inner->beginReadBatch();
    }
    void endReadBatch() override { m_inner->endReadBatch(); }

private:
    template <class T>
    T count(const std::string& key, T value) const {
        ++reads;
        if (recordKeys) keysRead.push_back(key);
        return value;
    }

    std::unique_ptr<engine::KeyValueStore> m_inner;
};

}  // namespace testsupport
