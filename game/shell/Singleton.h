// One lazily created, process-wide instance of a class, reached through getInstance. Used by the
// game's managers (tables, levels, customers, player model, requests, tutorials ...). Game
// thread only.
#pragma once

#include <memory>

template <class T>
class Singleton {
public:
    Singleton() = delete;

    // The instance, made on first use.
    static T* getInstance() {
        std::unique_ptr<T>& instance = slot();
        if (!instance) instance = std::make_unique<T>();
        return instance.get();
    }

    // Drops the instance so the next getInstance makes a fresh one (tests only).
    static void destroyInstance() { slot().reset(); }

private:
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};
