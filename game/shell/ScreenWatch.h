// A non-owning pointer to a screen that reads null once the screen is gone, for the hub's
// pointers to screens that remove themselves (the upgrade panel, the title screen, the
// waiting overlay): such a screen can close and be freed without leaving the hub dangling.
#pragma once

#include <memory>

template <class T>
class ScreenWatch {
public:
    ScreenWatch() = default;
    ScreenWatch(T* screen) { *this = screen; }  // NOLINT(google-explicit-constructor)

    // Watches screen (null forgets).
    ScreenWatch& operator=(T* screen) {
        m_screen = screen;
        m_life = screen ? screen->lifeToken() : std::weak_ptr<const void>();
        return *this;
    }
    // The screen, or null when none is watched or it has been freed.
    T* get() const { return m_life.expired() ? nullptr : m_screen; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* m_screen = nullptr;
    std::weak_ptr<const void> m_life;
};
