// A key-value store that keeps a write batch's sets apart until the outermost batch closes and
// can be made to crash at a chosen set: that set and every later one are lost, and so is the
// open batch, as when the game is killed there. After restart() it serves what was committed,
// as the next start of the game would.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "engine/services/KeyValueStore.h"
#include "engine/services/SqliteStore.h"

namespace testsupport {

class CrashingStore final : public engine::KeyValueStore {
public:
    CrashingStore() : m_inner(engine::SqliteStore::openInMemory()) {}

    // The n-th set from now (1 for the next) crashes the game.
    void crashAt(int n) { m_setsToCrash = n; }
    // Whether the crash happened.
    bool crashed() const { return m_crashed; }
    // The next start: what was committed, no crash pending.
    void restart() {
        m_crashed = false;
        m_setsToCrash = 0;
        m_depth = 0;
        m_pending.clear();
    }

    int getInt(const std::string& key, int defaultValue) const override { return get<int>(key, m_inner->getInt(key, defaultValue)); }
    bool getBool(const std::string& key, bool defaultValue) const override { return get<bool>(key, m_inner->getBool(key, defaultValue)); }
    float getFloat(const std::string& key, float defaultValue) const override { return get<float>(key, m_inner->getFloat(key, defaultValue)); }
    double getDouble(const std::string& key, double defaultValue) const override {
        return get<double>(key, m_inner->getDouble(key, defaultValue));
    }
    std::string getString(const std::string& key, const std::string& defaultValue) const override {
        return get<std::string>(key, m_inner->getString(key, defaultValue));
    }

    void setInt(const std::string& key, int value) override { set(key, value); }
    void setBool(const std::string& key, bool value) override { set(key, value); }
    void setFloat(const std::string& key, float value) override { set(key, value); }
    void setDouble(const std::string& key, double value) override { set(key, value); }
    void setString(const std::string& key, const std::string& value) override { set(key, value); }

    void flush() override {}
    void beginWriteBatch() override { ++m_depth; }
    void endWriteBatch() override {
        if (m_depth == 0 || --m_depth > 0 || m_crashed) return;
        for (const auto& [key, value] : m_pending) commit(key, value);
        m_pending.clear();
    }

private:
    using Value = std::variant<int, bool, float, double, std::string>;

    template <class T>
    T get(const std::string& key, T stored) const {
        const auto it = m_pending.find(key);
        if (it != m_pending.end() && std::holds_alternative<T>(it->second)) return std::get<T>(it->second);
        return stored;
    }

    void set(const std::string& key, Value value) {
        if (m_crashed) return;
        if (m_setsToCrash > 0 && --m_setsToCrash == 0) {
            m_crashed = true;
            m_pending.clear();
            return;
        }
        if (m_depth > 0) m_pending[key] = std::move(value);
        else commit(key, value);
    }

    void commit(const std::string& key, const Value& value) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) m_inner->setInt(key, v);
                else if constexpr (std::is_same_v<T, bool>) m_inner->setBool(key, v);
                else if constexpr (std::is_same_v<T, float>) m_inner->setFloat(key, v);
                else if constexpr (std::is_same_v<T, double>) m_inner->setDouble(key, v);
                else m_inner->setString(key, v);
            },
            value);
    }

    std::unique_ptr<engine::KeyValueStore> m_inner;
    std::map<std::string, Value> m_pending;  // sets of the open batch
    int m_depth = 0;                          // open write batches
    int m_setsToCrash = 0;                    // sets until the crash (0: none pending)
    bool m_crashed = false;
};

}  // namespace testsupport
