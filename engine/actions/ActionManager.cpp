#include "engine/actions/ActionManager.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

// The actions of one target. A removed action leaves an empty slot while a batch is open, so the
// indices of a loop in progress stay valid; the slots are compacted when the batch closes.
struct TargetActions {
    RefPtr<Node> target;
    std::vector<RefPtr<Action>> actions;
    bool paused = false;
    std::size_t live = 0;
};

}  // namespace

struct ActionManager::Impl {
    // Targets in the order their first action came, so stepping order is deterministic.
    std::vector<std::unique_ptr<TargetActions>> targets;
    std::unordered_map<const Node*, TargetActions*> byTarget;
    bool inBatch = false;
    bool needsCompaction = false;

    // Opens a batch for its lifetime; the outermost one compacts when it closes.
    class Batch {
    public:
        explicit Batch(Impl& impl) : m_impl(impl), m_outer(!impl.inBatch) { impl.inBatch = true; }
        ~Batch() {
            if (!m_outer) return;
            m_impl.inBatch = false;
            m_impl.compact();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Impl& m_impl;
        bool m_outer;
    };

    TargetActions* find(const Node* target) const {
        const auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    // Stops and drops the action in slot i of entry (inside a batch).
    void removeAt(TargetActions& entry, std::size_t i) {
        const RefPtr<Action> action = std::move(entry.actions[i]);
        --entry.live;
        needsCompaction = true;
        action->stop();
    }

    // Drops every action the target has now (inside a batch). Stopping may lead to new actions
    // on this target; those stay.
    void clear(TargetActions& entry) {
        const std::size_t count = entry.actions.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entry.actions[i]) removeAt(entry, i);
        }
    }

    template <class Match>
    void removeFirst(const Node* target, const Match& match) {
        TargetActions* entry = find(target);
        if (!entry) return;
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->actions[i] && match(*entry->actions[i])) {
                const Batch batch(*this);
                removeAt(*entry, i);
                return;
            }
        }
    }

    // Steps the actions of every running target (inside a batch). Targets and actions added
    // meanwhile wait for the next frame.
    void stepAll(float dt) {
        const std::size_t targetCount = targets.size();
        for (std::size_t t = 0; t < targetCount; ++t) {
            TargetActions* entry = targets[t].get();
            if (entry->paused || entry->live == 0) continue;
            // Kept alive until its actions returned, even if they remove it from the tree.
            const RefPtr<Node> target = entry->target;
            const std::size_t actionCount = entry->actions.size();
            for (std::size_t i = 0; i < actionCount && !entry->paused; ++i) {
                const RefPtr<Action> action = entry->actions[i];
                if (!action) continue;
                action->step(dt);
                // Its own callback may have removed it, or every action of the target.
                if (entry->actions[i] == action.get() && action->isDone()) removeAt(*entry, i);
            }
        }
    }

    // Removes empty slots and targets without actions. What is released here may be deleted,
    // and its destructor may call back into the manager, so the containers are made consistent
    // before the releases happen.
    void compact() {
        if (!needsCompaction) return;
        needsCompaction = false;
        std::vector<std::unique_ptr<TargetActions>> emptied;
        for (auto& entry : targets) {
            if (entry->live == 0) {
                byTarget.erase(entry->target.get());
                emptied.push_back(std::move(entry));
                continue;
            }
            std::erase_if(entry->actions, [](const auto& a) { return !a; });
        }
        std::erase_if(targets, [](const auto& entry) { return !entry; });
    }
};

ActionManager::ActionManager() : m_impl(new Impl) {}

ActionManager::~ActionManager() {
    removeAllActions();
    delete m_impl;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->getTarget()) {
        Log::warn("ActionManager: an action that is already running was started again; ignored");
        return;
    }
    TargetActions* entry = m_impl->find(target);
    if (!entry) {
        auto created = std::make_unique<TargetActions>();
        created->target = target;
        entry = created.get();
        m_impl->byTarget.emplace(target, entry);
        m_impl->targets.push_back(std::move(created));
    }
    // A target whose actions all ended may keep its entry until compaction; it starts afresh.
    if (entry->live == 0) entry->paused = paused;
    entry->actions.emplace_back(action);
    ++entry->live;
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    const Impl::Batch batch(*m_impl);
    for (std::size_t t = 0; t < m_impl->targets.size(); ++t) m_impl->clear(*m_impl->targets[t]);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetActions* entry = m_impl->find(target);
    if (!entry) return;
    const Impl::Batch batch(*m_impl);
    m_impl->clear(*entry);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    m_impl->removeFirst(action->getOriginalTarget(), [action](const Action& a) { return &a == action; });
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    m_impl->removeFirst(target, [tag](const Action& a) { return a.getTag() == tag; });
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const TargetActions* entry = m_impl->find(target);
    if (!entry) return nullptr;
    for (const auto& action : entry->actions) {
        if (action && action->getTag() == tag) return action.get();
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetActions* entry = m_impl->find(target);
    return entry ? entry->live : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (TargetActions* entry = m_impl->find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetActions* entry = m_impl->find(target)) entry->paused = false;
}

void ActionManager::update(float dt) {
    const Impl::Batch batch(*m_impl);
    m_impl->stepAll(dt);
}

}  // namespace engine
