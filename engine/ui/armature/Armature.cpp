/*
 * Builds the node tree of an armature from a copy of its registered data. Size and anchor are set
 * before the bones are added, because the bone positions depend on both.
 */
#include "engine/ui/armature/Armature.h"

#include "engine/ui/StrictMode.h"
#include "engine/ui/armature/ArmatureDataManager.h"

namespace engine {

Armature::Armature() : m_animation(std::make_unique<ArmatureAnimation>(this)) {}

Armature::~Armature() = default;

Armature* Armature::create(const std::string& name) {
    auto* a = new Armature();
    a->init();
    a->setName(name);
    if (const ArmatureData* data = ArmatureDataManager::getInstance()->getArmatureData(name)) {
        a->m_data = *data;
    } else {
        a->m_data.name = name;
        ui::reportStrict("no armature data called '" + name + "' is registered");
    }
    const Rect& box = a->m_data.box;
    a->setContentSize(box.size);
    // Puts the anchor on the data's origin: a box starting at x -25 with width 100 gives 0.25. A
    // side without length would divide by zero, so it takes 0.5.
    a->setAnchorPoint(Vec2(box.size.width > 0 ? -box.origin.x / box.size.width : 0.5f,
                           box.size.height > 0 ? -box.origin.y / box.size.height : 0.5f));
    for (const BoneData& bone : a->m_data.bones) {
        Node* node = Node::create();
        // Bone positions are relative to the data's origin, while children are placed from the
        // node's corner, hence the shift.
        node->setPosition(bone.position + a->getAnchorPointInPoints());
        a->addChild(node, 0, bone.name);
    }
    a->autorelease();
    return a;
}

// The name is checked against the data first, so a child added under a name that is no bone gives
// null.
Node* Armature::getBone(const std::string& name) const {
    for (const BoneData& bone : m_data.bones) {
        if (bone.name == name) return getChildByName(name);
    }
    return nullptr;
}

}  // namespace engine
