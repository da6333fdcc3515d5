/*
 * Turns a tap on one of the hub's buttons into a call that opens the matching activity, then
 * removes the hub. init stores each activity button's number in its tag, and openActivity picks
 * the destination from that tag. The calls go to whichever OfferHub and NavigationHub are current
 * at the time of the tap.
 */
#include "game/festival/HuodongLayer.h"

#include "engine/base/RefPtr.h"
#include "engine/ui/layout/LayoutReader.h"
#include "game/shell/GameTools.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NavigationHub.h"
#include "game/shell/OfferHub.h"
#include "game/shell/ScreenKit.h"

using engine::ui::Widget;
using screenkit::find;
using screenkit::setShown;

namespace {

constexpr const char* kLayout = "VesmoUI_jchd.json";

std::string buttonName(int n) { return GameTools::numberText("Button_hd0", n); }

// Opens the activity of button n (1 to 6).
void openActivity(OfferHub& offers, NavigationHub& screens, int n) {
    switch (n) {
        case 1: offers.toMeiriChongzhi(); break;
        case 2: offers.toShouChong(); break;
        case 3: offers.toChaoZhi(); break;
        case 4: screens.toQianDao(); break;
        case 5: offers.toZhuFuShu(); break;
        case 6: screens.toLianLianKan(); break;
        default: break;
    }
}

}  // namespace

HuodongLayer* HuodongLayer::create() { return screenkit::make<HuodongLayer>(); }

bool HuodongLayer::init() {
    if (!MenuLayer::init()) return false;
    setName(kName);
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!m_root) return false;
    addChild(m_root);
    const auto bind = [this](Widget* button) {
        if (!button) return;
        button->setTouchEnabled(true);
        button->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { menuCallBack(s, t); });
    };
    bind(find(m_root, "Button_guanbi"));
    const OfferHub* hub = OfferHub::current();
    for (int n = 1; n <= kButtons; ++n) {
        Widget* button = find(m_root, buttonName(n));
        bind(button);
        if (button) button->setTag(n);
        // Dots count from 0 and buttons from 1, so button 1 reads dot 0. They are read once here
        // and do not follow later changes while the hub is open.
        if (n <= kDots) setShown(find(button, "Image_hongdian"), hub && hub->getHongDian(n - 1));
    }
    return true;
}

void HuodongLayer::menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TouchEventType::Ended || !widget || !getParent()) return;
    MusicManage::playAnJianEffect();
    // Removal can drop the last reference to the layer while its own handler is still running, so
    // one is held until the return.
    const engine::RefPtr<HuodongLayer> keep(this);
    if (widget->getName() != "Button_guanbi") {
        OfferHub* offers = OfferHub::current();
        NavigationHub* screens = NavigationHub::current();
        // Both hubs must exist for an activity to open; without either one the tap just closes the
        // layer.
        if (offers && screens) openActivity(*offers, *screens, widget->getTag());
    }
    removeFromParent();
}
