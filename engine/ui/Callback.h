// Calling the one callback a widget or armature keeps for an event.
#pragma once

#include <functional>
#include <utility>

namespace engine::ui {

// Calls callback, if set, through a copy: the callback may then replace or clear itself (the
// stored function) while it runs.
template <class... Params, class... Args>
void invokeCallback(const std::function<void(Params...)>& callback, Args&&... args) {
    if (!callback) return;
    const std::function<void(Params...)> copy = callback;
    copy(std::forward<Args>(args)...);
}

}  // namespace engine::ui
