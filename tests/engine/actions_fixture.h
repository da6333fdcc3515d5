// Shared set-up of the action tests: a running scene with one node in it, and a node type that
// counts how many of its kind are alive (to see that removed nodes are really freed).
#pragma once

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineFixture.h"

namespace engine::testing {

struct CountedNode : Node {
    static inline int alive = 0;
    static CountedNode* create() {
        auto* node = new CountedNode();
        node->init();
        node->autorelease();
        return node;
    }
    ~CountedNode() override { --alive; }

private:
    CountedNode() { ++alive; }
};

class ActionsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        node = Node::create();
        node->setPosition(10, 20);
        scene->addChild(node);
    }

    // The number of actions the node still runs.
    std::size_t running() const { return node->getNumberOfRunningActions(); }

    Scene* scene = nullptr;
    Node* node = nullptr;
};

}  // namespace engine::testing
