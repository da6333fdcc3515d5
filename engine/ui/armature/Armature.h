// A skeletal figure made from registered animation data: a node sized to the data's bounding box
// (its anchor placed on the data's origin), with one child node per named bone, that plays its
// movements through getAnimation().
#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/armature/ArmatureAnimation.h"
#include "engine/ui/armature/ArmatureData.h"

namespace engine {

class Armature : public Node {
public:
    // An armature of the registered data called name. An unknown name is a strict report and
    // gives an armature without movements or bones.
    static Armature* create(const std::string& name);
    ~Armature() override;
    std::string getDescription() const override { return "Armature"; }

    // The armature's data (a copy: it outlives the unregistering of its file).
    const ArmatureData& getArmatureData() const { return m_data; }
    ArmatureAnimation* getAnimation() const { return m_animation.get(); }
    // The child node of the named bone, or null.
    Node* getBone(const std::string& name) const;

protected:
    Armature();

private:
    ArmatureData m_data;
    std::unique_ptr<ArmatureAnimation> m_animation;
};

}  // namespace engine
