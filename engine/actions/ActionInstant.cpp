/*
 * Supplies the one-time effects that ActionInstant::update runs through apply, once per start;
 * clones carry over the settings but not the done state.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/core/Node.h"

namespace engine {

Show* Show::create() { return autoreleased(new Show()); }

Show* Show::clone() const { return create(); }

void Show::apply() {
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }

Hide* Hide::clone() const { return create(); }

void Hide::apply() {
    if (m_target) m_target->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return autoreleased(new RemoveSelf(cleanup)); }

RemoveSelf* RemoveSelf::clone() const { return create(m_cleanup); }

void RemoveSelf::apply() {
    // Removal can stop this action and clear m_target, so the node is not touched afterwards.
    if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}

CallFunc* CallFunc::create(std::function<void()> fn) { return autoreleased(new CallFunc(std::move(fn))); }

CallFunc* CallFunc::clone() const { return create(m_fn); }

void CallFunc::apply() {
    // Calling an empty std::function would throw, so it is skipped.
    if (m_fn) m_fn();
}

}  // namespace engine
