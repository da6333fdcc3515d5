/*
 * Builds the waiting overlay in one pass: the layout root first, then the spinner armature above
 * it; init reports failure when the base layer or the layout cannot be set up.
 */
#include "game/social/DengDaiLayer.h"

#include "engine/ui/armature/Armature.h"
#include "engine/ui/layout/LayoutReader.h"
#include "game/shell/ScreenKit.h"

DengDaiLayer* DengDaiLayer::create() { return screenkit::make<DengDaiLayer>(); }

bool DengDaiLayer::init() {
    if (!MenuLayer::init()) return false;
    engine::ui::Widget* root = engine::ui::LayoutReader::getInstance()->widgetFromFile("VesmoUI_dengdai.json");
    if (!root) return false;
    root->setTag(kTagRoot);
    addChild(root);
    // The shared armature file with the spinner is registered by the hub at launch.
    engine::Armature* spinner = engine::Armature::create("dqita");
    // The same key names the node here and picks the animation below.
    spinner->setName(kSpinnerName);
    spinner->setPosition(m_visibleSize.width / 2, m_visibleSize.height / 2);
    spinner->getAnimation()->play(kSpinnerName);
    addChild(spinner, kZSpinner);
    return true;
}
