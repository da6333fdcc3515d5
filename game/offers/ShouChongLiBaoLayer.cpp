/*
 * Builds the gift popup from its layout and fits it to the offer it is raised for. init loads the
 * layout and wires the buttons, then setLayer picks the pictures, so it has to come after a
 * successful init. Closing goes through the hub, while the way to the shop removes the popup first
 * and then asks the hub for the recharge screen.
 */
#include "game/offers/ShouChongLiBaoLayer.h"

#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/ImageView.h"
#include "game/offers/OfferUi.h"
#include "game/shell/MusicManage.h"
#include "game/shell/OfferHub.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

namespace {

constexpr const char* kLayout = "VesmoUI_libao2.json";
constexpr int kDiamondsShort = 2;
constexpr int kCoinsShort = 1;

}  // namespace

ShouChongLiBaoLayer* ShouChongLiBaoLayer::create() { return screenkit::make<ShouChongLiBaoLayer>(); }

bool ShouChongLiBaoLayer::init() {
    if (!MenuLayer::init()) return false;
    engine::ui::Widget* root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!root) return false;
    addChild(root);
    m_panel = screenkit::find(root, "Panel_lb02");
    screenkit::setShown(m_panel, true);
    // The layout holds two sibling panels that this popup does not use; only "Panel_lb02" stays
    // visible.
    screenkit::setShown(screenkit::find(root, "Panel_lb02_0"), false);
    screenkit::setShown(screenkit::find(root, "Panel_lb02_1"), false);
    screenkit::onTap(screenkit::find(m_panel, "Button_guanbi"), [](engine::ui::Widget*) {
        MusicManage::playAnJianEffect();
        if (OfferHub* hub = OfferHub::current()) hub->removeLiBao();
    });
    screenkit::onTap(screenkit::find(m_panel, "Button_53"), [this](engine::ui::Widget*) {
        MusicManage::playAnJianEffect();
        // Fetched before the removal, which may destroy the popup together with this callback's
        // captures; afterwards only the local pointer is used.
        OfferHub* hub = OfferHub::current();
        removeFromParent();
        if (hub) hub->toShop(nullptr);
    });
    return true;
}

// VIP 0 gets lb029, VIP 1 and 2 get lb041, and VIP 3 and above get lb042.
const char* ShouChongLiBaoLayer::diamondPackImage(int vip) {
    if (vip < 1) return "libao/lb029.png";
    return vip <= 2 ? "libao/lb041.png" : "libao/lb042.png";
}

bool ShouChongLiBaoLayer::showsPanel48(int vip) { return vip < 1; }

void ShouChongLiBaoLayer::setLayer(int kind, bool firstRecharge) {
    // Recorded for every kind, though only kind 2 changes the widgets.
    m_index = kind;
    if (kind != kDiamondsShort) return;
    screenkit::setShown(screenkit::find(m_panel, "Image_sclb"), firstRecharge);
    screenkit::setShown(screenkit::find(m_panel, "Image_zsbz"), !firstRecharge);
    if (firstRecharge) return;
    const int vip = Singleton<UserData>::getInstance()->getVIP();
    if (auto* picture = screenkit::find<engine::ui::ImageView>(m_panel, "Image_bianhua")) {
        picture->loadTexture(diamondPackImage(vip));
    }
    screenkit::setShown(screenkit::find(m_panel, "Panel_48"), showsPanel48(vip));
}

// Kinds other than 1 and 2 show no bubble.
void ShouChongLiBaoLayer::setQiPao(int kind) {
    if (kind == kCoinsShort) screenkit::say("jinbibuzu");
    if (kind == kDiamondsShort) screenkit::say("zuanshibuzu");
}
