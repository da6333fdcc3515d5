// Runs the actions of nodes frame by frame; actions of paused targets hold.
#pragma once

#include <cstddef>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts action on target (retains both while it runs). paused holds a target that has no
    // actions yet (a node not in the running scene). An action already running is refused.
    // Actions added while the manager steps begin on the next frame.
    void addAction(Action* action, Node* target, bool paused);
    // Stops and releases every action of every target.
    void removeAllActions();
    // Stops and releases the target's actions; safe from inside one of them.
    void removeAllActionsFromTarget(Node* target);
    // Stops and releases one action; safe from inside it.
    void removeAction(Action* action);
    // Stops and releases the target's first action with this tag.
    void removeActionByTag(int tag, Node* target);
    // The target's first running action with this tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    // How many actions the target runs (paused ones count).
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // Holds / releases the target's actions (the node left / entered the running scene).
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Steps every action of every target that is not paused by dt, keeping each target alive
    // while its actions run; finished actions are stopped and released.
    void update(float dt);

private:
    struct Impl;
    Impl* m_impl;
};

}  // namespace engine
