// The root of a node tree that the director runs.
#pragma once

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
public:
    // A scene with the director's design size.
    static Scene* create();
    bool init() override;
    std::string getDescription() const override { return "Scene"; }
};

}  // namespace engine
