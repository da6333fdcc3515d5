/*
 * Builds the share popup from its layout and wires three buttons. The two share buttons go through
 * share() to SPlatformMethod::sendReq() and leave the popup open; the third removes it.
 */
#include "game/promo/FenxiangLayer.h"

#include "engine/ui/layout/LayoutReader.h"
#include "game/platform/SPlatformMethod.h"
#include "game/promo/PromoWidgets.h"
#include "game/shell/MusicManage.h"

namespace {

constexpr const char* kLayout = "VesmoUI_weixinguanzhu.json";

void share(int kind) {
    MusicManage::playAnJianEffect();
    SPlatformMethod::sendReq(kind, "");
}

}  // namespace

FenxiangLayer* FenxiangLayer::create() {
    auto* layer = new FenxiangLayer();
    // Until autorelease() the layer belongs to create(), so a failed init() has to delete it here.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool FenxiangLayer::init() {
    if (!MenuLayer::init()) return false;
    engine::ui::Widget* root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!root) return false;
    addChild(root);
    setName(kName);
    promoui::onTap(promoui::find(root, "Button_fenxiang1"), [](engine::ui::Widget*) { share(kKindFirst); });
    promoui::onTap(promoui::find(root, "Button_fenxiang2"), [](engine::ui::Widget*) { share(kKindSecond); });
    promoui::onTap(promoui::find(root, "Button_guanbi"), [this](engine::ui::Widget*) {
        MusicManage::playAnJianEffect();
        // Must stay the last step, since removal may free the layer this lambda captured.
        removeFromParent();
    });
    return true;
}
