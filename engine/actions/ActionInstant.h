// Actions that act at once: show or hide the node, remove it from its parent, call a function.
#pragma once

#include <functional>
#include <utility>

#include "engine/actions/Action.h"

namespace engine {

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;

private:
    Show() = default;
    void apply() override;
};

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;

private:
    Hide() = default;
    void apply() override;
};

// Removes the node from its parent; with cleanup (the default) its actions and timers stop too.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;

private:
    explicit RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}
    void apply() override;

    bool m_cleanup;
};

// Calls a function; the node stays alive until it returns, so it may remove the node.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    CallFunc* clone() const override;

private:
    explicit CallFunc(std::function<void()> fn) : m_fn(std::move(fn)) {}
    void apply() override;

    std::function<void()> m_fn;
};

}  // namespace engine
