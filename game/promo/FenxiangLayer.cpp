/*
 * Builds the popup from its layout file and wires three buttons by name. The two share buttons go
 * through one helper that plays the click and passes their kind to the platform, while the close
 * button takes the popup out of its parent.
 */
#include "game/promo/FenxiangLayer.h"

#include "engine/ui/layout/LayoutReader.h"
#include "game/platform/SPlatformMethod.h"
#include "game/shell/MusicManage.h"
#include "game/shell/ScreenKit.h"

namespace {

constexpr const char* kLayout = "VesmoUI_weixinguanzhu.json";

void share(int kind) {
    MusicManage::playAnJianEffect();
    SPlatformMethod::sendReq(kind, "");
}

}  // namespace

FenxiangLayer* FenxiangLayer::create() { return screenkit::make<FenxiangLayer>(); }

bool FenxiangLayer::init() {
    if (!MenuLayer::init()) return false;
    engine::ui::Widget* root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    // A layout that fails to load makes init fail before anything is attached.
    if (!root) return false;
    addChild(root);
    setName(kName);
    screenkit::onTap(screenkit::find(root, "Button_fenxiang1"), [](engine::ui::Widget*) { share(kKindFirst); });
    screenkit::onTap(screenkit::find(root, "Button_fenxiang2"), [](engine::ui::Widget*) { share(kKindSecond); });
    screenkit::onTap(screenkit::find(root, "Button_guanbi"), [this](engine::ui::Widget*) {
        MusicManage::playAnJianEffect();
        removeFromParent();
    });
    return true;
}
