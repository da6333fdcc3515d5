/*
 * Builds the upgrade screen for the player's own restaurant or a friend's and handles taps on its
 * facilities. init_layer loads the layout, wires the buttons, loads the facility data and sets the
 * pictures; the own restaurant then gets two timers. A facility has a small and a large panel, and
 * the tap handlers call init_image to go back to the small ones, which keeps one facility open at
 * a time. Widget tags carry the facility id to the callbacks, while menuCallBack goes by widget
 * names. levelOf and decorationOf hide whether the owner is the player or a friend.
 */
#include "game/restaurant/ShengJi.h"

#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/ui/layout/LayoutReader.h"
#include "game/restaurant/ZhuangShiLayer.h"
#include "game/shell/GameTools.h"
#include "game/shell/Guide.h"
#include "game/shell/LevelHub.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NavigationHub.h"
#include "game/shell/OfferHub.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;
using screenkit::child;
using screenkit::find;
using screenkit::listen;
using screenkit::setShown;

namespace {

constexpr const char* kLayout = "VesmoUI_djsj.json";
constexpr int kTipCount = 8;
constexpr float kTipFade = 1.0f;
constexpr float kTipShown = 3.0f;
// Opacities out of 255: kDim marks a facility at level 0, kTapped the same one while it is open.
constexpr std::uint8_t kDim = 80;
constexpr std::uint8_t kTapped = 178;
constexpr int kBeltPictures = 8;
// The map guides that walk through an upgrade.
constexpr std::array<int, 4> kUpgradeGuides = {10003, 10004, 10005, 10007};

UserData* user() { return Singleton<UserData>::getInstance(); }

// The VIP row's build-time cut of the player's VIP level.
int vipCut() {
    for (const VIPData& row : user()->getVipData()) {
        if (row.viplevel == user()->getVIP()) return row.viptq_4;
    }
    // No table row for this VIP level means no cut.
    return 0;
}

std::string beltPicture(int n) { return "Image_tu_" + std::to_string(n); }

}  // namespace

ShengJi* ShengJi::create() { return screenkit::make<ShengJi>(); }

bool ShengJi::init() {
    if (!MenuLayer::init()) return false;
    m_data.resize(shengji::kCount);
    return true;
}

// Meant to run once, as a second call would add another layout on top. If the layout fails to
// load, the layer stays empty with m_root null.
void ShengJi::init_layer(bool own, int userId) {
    m_own = own;
    m_friendId = own ? 0 : userId;
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!m_root) return;
    m_root->setTag(kTagRoot);
    addChild(m_root);
    setShown(find(m_root, "Panel_wjxx"), false);
    const auto on = [this](auto handler) {
        return [this, handler](engine::Ref* s, TouchEventType t) { (this->*handler)(s, t); };
    };
    listen(find(m_root, "Panel_9"), -1, on(&ShengJi::panelCallBack));
    m_result = find(m_root, "Panel_sjxx01");
    setShown(m_result, false);
    listen(find(m_result, "Button_xzwc01"), -1, on(&ShengJi::menuCallBack));
    listen(child(m_root, "Button_fanhui"), -1, on(&ShengJi::menuCallBack));
    m_detailsPanel = find(m_root, "Panel_xiangqing");
    m_details = find(m_detailsPanel, "Image_xiangqing_0");
    listen(find(m_details, "Button_guanbi_0"), -1, on(&ShengJi::menuCallBack));
    setShown(m_detailsPanel, false);
    for (const char* name : {"Button_xzwc01", "Button_sj01", "Button_jj01"}) {
        if (Widget* button = find(m_details, name)) button->addTouchEventListener(on(&ShengJi::shengjiCallBack));
    }
    // init_image must follow buildFacility, which dims the pictures whatever their level; in the
    // other order an upgraded facility would look like one at level 0.
    for (int id = 1; id <= shengji::kCount; ++id) buildFacility(id);
    startTipLine();
    initData();
    init_jiemian();
    init_image();
    // A visit ends here, so neither the gold nor the time timer runs in a friend's restaurant.
    if (!m_own) {
        buildVisit();
        return;
    }
    schedule([this](float dt) { updatagold(dt); }, kGoldTick, "updatagold");
    schedule([this](float dt) { updateTime(dt); }, kTimeTick, "updateTime");
}

Widget* ShengJi::facilityPanel(int id) const {
    return find(m_root, "Panel_" + std::string(shengji::imageKey(id)));
}

void ShengJi::buildFacility(int id) {
    Widget* panel = facilityPanel(id);
    if (!panel) return;
    const auto on = [this](auto handler) {
        return [this, handler](engine::Ref* s, TouchEventType t) { (this->*handler)(s, t); };
    };
    if (id == shengji::kChuanSongDai) {
        // The eight pictures share one id, so a tap on one of them opens the same facility.
        for (int n = 1; n <= kBeltPictures; ++n) listen(find(panel, beltPicture(n)), id, on(&ShengJi::imageCallBack));
    } else if (Widget* picture = child(panel, "Image_tu")) {
        // This picture takes no taps itself; the facility opens through Image_301 in its small
        // panel.
        if (id == shengji::kZhuangXiu) {
            picture->setTouchEnabled(false);
        } else {
            picture->setOpacity(kDim);
            listen(picture, id, on(&ShengJi::imageCallBack));
        }
    }
    Widget* large = child(panel, "Panel_dadj");
    listen(child(large, "Button_407"), id, on(&ShengJi::xiangQingCallBack));
    // Up to four buttons share shengjiCallBack, so the tag holds both facility and button: the
    // plain id here, the id plus an offset for the others. The offsets have to keep the ranges of
    // 1 to kCount apart.
    listen(child(large, "Button_djsj01"), id, on(&ShengJi::shengjiCallBack));
    listen(child(large, "Button_djjj01"), id + kTagJinJie, on(&ShengJi::shengjiCallBack));
    listen(child(large, "Button_djwc01"), id + kTagWanCheng, on(&ShengJi::shengjiCallBack));
    // Slot 0 stands for a facility that takes no decoration, so its button stays unwired.
    if (shengji::decorationSlot(id) != 0) {
        listen(child(large, "Button_hz01"), id + kTagZhuangShi, on(&ShengJi::shengjiCallBack));
    }
    Widget* small = child(panel, "Panel_xiaodj");
    setShown(child(small, "Image_djjd01"), false);
    listen(child(small, "Image_301"), id, on(&ShengJi::imageCallBack));
}

void ShengJi::startTipLine() {
    Widget* tip = find(m_root, "Label_wenzi");
    if (!tip) return;
    // Starts on tip 8 and then wraps to 1. A round lasts 1 + 3 + 1 = 5 seconds, and the text
    // changes after the fade-out, while the label is invisible.
    m_tipIndex = kTipCount;
    showTip();
    tip->setOpacity(0);
    tip->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeIn::create(kTipFade), engine::DelayTime::create(kTipShown), engine::FadeOut::create(kTipFade),
        engine::CallFunc::create([this] {
            m_tipIndex = m_tipIndex >= kTipCount ? 1 : m_tipIndex + 1;
            showTip();
        }))));
}

void ShengJi::showTip() {
    screenkit::setText(find(m_root, "Label_wenzi"), words::text("shengjiwenzi_" + std::to_string(m_tipIndex)));
}

int ShengJi::levelOf(int id) const {
    // The friend's levels are indexed by the id itself, unlike m_data, where facility 1 sits at
    // index 0. For a friend, an id out of range counts as level 0.
    if (!m_own) return id >= 1 && id <= shengji::kCount ? m_friendLevels[static_cast<std::size_t>(id)] : 0;
    return user()->getChuJuLevel(id);
}

int ShengJi::decorationOf(int slot) const {
    // A friend's slots run from 1 to 5, and a result of 0 means nothing is equipped.
    if (!m_own) return slot >= 1 && slot <= 5 ? m_friendDecorations[static_cast<std::size_t>(slot)] : 0;
    return user()->getZhuangShi(slot);
}

void ShengJi::initData() {
    const int cut = vipCut();
    for (int id = 1; id <= shengji::kCount; ++id) {
        m_data[static_cast<std::size_t>(id - 1)] = shengji::load(id, levelOf(id), user()->getVIP(), cut);
    }
}

void ShengJi::init_jiemian() {
    for (int id = 1; id <= shengji::kCount; ++id) jiemian_per(id);
}

// Returns the facilities to their closed look, both at the start and as the reset behind taps. A
// picture is bright (255) above level 0 and dim (80) at level 0.
void ShengJi::init_image() {
    const int highest = user()->getGuanKaTh();
    for (int id = 1; id <= shengji::kCount; ++id) {
        Widget* panel = facilityPanel(id);
        if (!panel) continue;
        std::uint8_t a = levelOf(id) > 0 ? 255 : kDim;
        Widget* small = child(panel, "Panel_xiaodj");
        setShown(small, true);
        setShown(child(panel, "Panel_dadj"), false);
        const int slot = shengji::decorationSlot(id);
        if (id == shengji::kChuanSongDai) {
            for (int n = 1; n <= kBeltPictures; ++n) {
                if (Widget* picture = find(panel, beltPicture(n))) {
                    picture->setOpacity(a);
                    picture->setTouchEnabled(m_own && shengji::offered(id, highest));
                }
            }
        } else if (id != shengji::kZhuangXiu) {
            // An equipped decoration shows at full strength even while the facility is at level 0.
            if (slot != 0 && decorationOf(slot) != 0) a = 255;
            if (Widget* picture = child(panel, "Image_tu")) picture->setOpacity(a);
        }
        if (!shengji::offered(id, highest)) {
            setShown(small, false);
            if (id != shengji::kChuanSongDai) {
                if (Widget* picture = child(panel, "Image_tu")) picture->setTouchEnabled(false);
            }
        }
    }
}

void ShengJi::imageCallBack(engine::Ref* sender, TouchEventType type) {
    auto* widget = dynamic_cast<Widget*>(sender);
    if (type != TouchEventType::Ended || !widget) return;
    MusicManage::playAnJianEffect();
    const int id = widget->getTag();
    Widget* panel = facilityPanel(id);
    if (!panel) return;
    // Closes whichever facility was open; called after the next two lines it would shut this one
    // too.
    init_image();
    setShown(child(panel, "Panel_xiaodj"), false);
    setShown(child(panel, "Panel_dadj"), true);
    // Above level 0, init_image has already set full opacity. At level 0 the picture goes from 80
    // to 178 to stand out, unless an equipped decoration keeps it at 255.
    if (levelOf(id) != 0) return;
    if (id == shengji::kChuanSongDai) {
        for (int n = 1; n <= kBeltPictures; ++n) {
            if (Widget* picture = find(panel, beltPicture(n))) picture->setOpacity(kTapped);
        }
    } else if (id != shengji::kZhuangXiu) {
        const int slot = shengji::decorationSlot(id);
        if (Widget* picture = child(panel, "Image_tu")) {
            picture->setOpacity(slot != 0 && decorationOf(slot) != 0 ? 255 : kTapped);
        }
    }
}

void ShengJi::xiangQingCallBack(engine::Ref* sender, TouchEventType type) {
    auto* widget = dynamic_cast<Widget*>(sender);
    if (type != TouchEventType::Ended || !widget) return;
    MusicManage::playAnJianEffect();
    setShown(m_detailsPanel, true);
    // The button's tag is the facility id given in buildFacility.
    callback_xiangqing(widget->getTag());
}

void ShengJi::panelCallBack(engine::Ref*, TouchEventType type) {
    if (type == TouchEventType::Ended) init_image();
}

void ShengJi::menuCallBack(engine::Ref* sender, TouchEventType type) {
    auto* widget = dynamic_cast<Widget*>(sender);
    if (type != TouchEventType::Ended || !widget) return;
    MusicManage::playAnJianEffect();
    // The branches match names from the layout, so a widget renamed there stops responding without
    // an error.
    const std::string& name = widget->getName();
    if (name == "Button_xzwc01") {
        m_resultPending = false;
        setShown(m_result, false);
    } else if (name == "Button_fanhui") {
        leave();
    } else if (name == "Button_guanbi_0") {
        setShown(m_detailsPanel, false);
    } else if (name == "Button_qd") {
        touCai();
    } else if (name == "Button_hj01" && m_shown > 0) {
        openZhuangShi(m_shown, widget);
    }
}

void ShengJi::leave() {
    if (LevelHub* hub = LevelHub::current()) hub->setGamePause(false);
    if (NavigationHub* hub = NavigationHub::current()) hub->initShengJiPanel();
    // Comes last because it may free the screen.
    removeFromParent();
}

void ShengJi::openZhuangShi(int id, Widget* tapped) {
    GameTools::pos = engine::Vec2(m_visibleSize.width / 2, m_visibleSize.height / 2);
    ZhuangShiLayer* list = ZhuangShiLayer::create();
    if (!list) return;
    list->setName(ZhuangShiLayer::kName);
    addChild(list);
    // Fills the list for this facility's slot, so isEmpty has to be asked after it.
    list->toMenu(ZhuangShiLayer::kPageZhuangShi, shengji::decorationSlot(id));
    if (!list->isEmpty()) return;
    list->removeFromParent();
    // With nothing to equip, the chest offer opens instead of the list. It grows from the tapped
    // widget, so that place is taken before toGuangGao.
    GameTools::coordinates(tapped);
    if (OfferHub* hub = OfferHub::current()) hub->toGuangGao(this);
    screenkit::say("meiyouzhuangshi");
}

void ShengJi::updatagold(float) {
    // Polled on a timer, so spending or earning elsewhere appears at the next tick.
    screenkit::setText(find(m_root, "AtlasLabel_jinbi"), std::to_string(user()->getJinBi()));
    screenkit::setText(find(m_root, "AtlasLabel_zuanshi"), std::to_string(user()->getZuanShi()));
}

bool ShengJi::guideRunning() const { return user()->getGameYinDao(); }

void ShengJi::advanceGuide() {
    // Only the facility-upgrade walkthroughs wait for this screen's events.
    Guide& guide = Guide::current();
    const int id = guide.getGuidelevel();
    // Guide 10006 isn't in the list, so while it runs this does nothing.
    if (std::find(kUpgradeGuides.begin(), kUpgradeGuides.end(), id) != kUpgradeGuides.end()) guide.nextGuideIf(id);
}
