/*
 * Runs one popup layout in two ways, chosen by initLayer after init has collected the panels and
 * hidden them. For promotions, the table rows get their buttons wired, showguanggao picks the
 * batch and stores it in the user data, and a button tap hides its panel and advances m_position
 * until the batch ends and the popup removes itself. For the chest offer, panel 0 grows into view
 * and its two buttons meet in ButtonCallEvent, which shrinks the popup away or hands over to the
 * chest screen.
 */
#include "game/promo/GuangGaoLayer.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/ui/layout/LayoutReader.h"
#include "game/shell/GameTools.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NavigationHub.h"
#include "game/shell/NoticeHub.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

using engine::ui::Widget;

namespace {

constexpr const char* kLayout = "VesmoUI_tjzs01.json";
// The chest offer's four pictures: the holder under "Image_sc01" and its picture.
constexpr const char* kChestPictures[][2] = {
    {"Image_xctp04", "daojushengji/icon/zhuangxiu03.png"},
    {"Image_xctp02", "daojushengji/icon/diaodeng04.png"},
    {"Image_xctp03", "daojushengji/icon/dianshi07.png"},
    {"Image_xctp01", "daojushengji/icon/zcm05.png"},
};

UserData* user() { return Singleton<UserData>::getInstance(); }

}  // namespace

GuangGaoLayer* GuangGaoLayer::create() { return screenkit::make<GuangGaoLayer>(); }

bool GuangGaoLayer::init() {
    if (!MenuLayer::init()) return false;
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!m_root) return false;
    addChild(m_root);
    setName(kName);
    // Index 0 is the chest offer and 1 to 9 are the promotions. A missing panel is stored as null
    // too, so that an index keeps matching its panel number.
    for (int i = 0; i <= guanggao::kPanels; ++i) {
        Widget* p = screenkit::find(m_root, GameTools::numberText("Panel_ggy_", i));
        screenkit::setShown(p, false);
        m_panels.push_back(p);
    }
    return true;
}

Widget* GuangGaoLayer::panel(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < m_panels.size() ? m_panels[static_cast<std::size_t>(i)] : nullptr;
}

void GuangGaoLayer::initLayer(bool promotions) {
    if (!promotions) {
        Widget* offer = panel(0);
        if (!offer) return;
        Widget* close = screenkit::find(offer, "Button_guanbi01");
        // Hidden until the growing animation ends, so the offer can't be closed halfway through
        // it.
        screenkit::setShown(close, false);
        screenkit::onTap(screenkit::find(offer, "Button_bxlq01"), [this](Widget* b) { ButtonCallEvent(b); });
        screenkit::onTap(close, [this](Widget* b) { ButtonCallEvent(b); });
        for (const auto& [holder, picture] : kChestPictures) {
            screenkit::setPicture(screenkit::find(screenkit::find(offer, holder), "Image_sc01"), picture);
        }
        offer->setVisible(true);
        GameTools::box_scale(engine::CallFunc::create([close] { screenkit::setShown(close, true); }), offer, true);
        return;
    }
    m_rows = guanggao::readRows(Singleton<SXmlManage>::getInstance()->createXml(guanggao::kTable));
    for (const guanggao::guanggaoData& row : m_rows) {
        // Rows beyond the layout's panels have nowhere to show.
        Widget* p = row.id >= 1 ? panel(row.id) : nullptr;
        if (!p) continue;
        Widget* button = screenkit::find(p, "Button_qixi_zhidaole");
        screenkit::setShown(button, true);
        // GuangGaoAnNiu learns from the tag which panel to hide.
        if (button) button->setTag(row.id);
        screenkit::onTap(button, [this](Widget* b) { GuangGaoAnNiu(b); });
        if (row.type == guanggao::kAlways) {
            screenkit::setPicture(screenkit::find(p, "Image_231"),
                                GameTools::numberText("guanggao/cuxiao_", user()->getDayIndex(), ".png"));
        } else if (row.type == guanggao::kBelowVip) {
            screenkit::setShown(screenkit::find(p, "Panel_jbbz"), false);
        }
    }
    showguanggao();
}

void GuangGaoLayer::showguanggao() {
    UserData* u = user();
    const int now = u->getNow();
    const engine::LocalTime today = GameTools::getNowTime(now);
    // Read before the next line overwrites it, because chooseBatch needs the time of the previous
    // opening. The new time is stored even if nothing is shown.
    const int last = u->getPromotionShown();
    u->setPromotionShown(now);
    const guanggao::Moment at{now, u->getDengLuTime(), today.month, today.day, u->getVIP(),
                              u->getVipDiamonds()};
    const std::vector<int> all = guanggao::candidates(m_rows, at);
    const std::optional<guanggao::Batch> batch =
        guanggao::chooseBatch(now, last, u->getPromotionBatch(), static_cast<int>(all.size()));
    m_candidates.clear();
    m_position = 0;
    if (batch) {
        u->setPromotionBatch(batch->number);
        // Keeps the candidates from the batch's first to the end; nextguanggao applies the limit
        // of three. With 7 candidates and first at 3, four ids are kept and three are shown. The
        // value of first must not exceed the candidate count.
        m_candidates.assign(all.begin() + batch->first, all.end());
    }
    if (m_candidates.empty()) {
        removeLater();
        return;
    }
    xianshiGaungGao(m_candidates.front());
}

void GuangGaoLayer::removeLater() {
    scheduleOnce([this](float) { removeFromParent(); }, kRemoveDelay, "removeGuangGao");
}

void GuangGaoLayer::xianshiGaungGao(int id) {
    // Panel 0 belongs to the chest offer, so ids below 1 show nothing.
    if (id >= 1) screenkit::setShown(panel(id), true);
}

void GuangGaoLayer::GuangGaoAnNiu(Widget* button) {
    MusicManage::playAnJianEffect();
    if (button->getTag() >= 1) screenkit::setShown(panel(button->getTag()), false);
    nextguanggao();
}

void GuangGaoLayer::nextguanggao() {
    ++m_position;
    // Stops at whichever comes first, three shown or the list's end: with two candidates the
    // second tap makes m_position 2 and removes the popup.
    if (m_position < static_cast<std::size_t>(guanggao::kBatchSize) && m_position < m_candidates.size()) {
        xianshiGaungGao(m_candidates[m_position]);
        return;
    }
    removeFromParent();
}

void GuangGaoLayer::ButtonCallEvent(Widget* button) {
    MusicManage::playAnJianEffect();
    if (button->getName() == "Button_guanbi01") {
        // A second tap during the shrinking would start another animation and another removal.
        button->setTouchEnabled(false);
        GameTools::box_scale(engine::CallFunc::create([this] { removeFromParent(); }), panel(0), false);
        return;
    }
    // Taken before removal: the hub is asked after this popup and the upgrade screen are gone.
    NavigationHub* screens = NavigationHub::current();
    NoticeHub* notices = NoticeHub::current();
    removeFromParent();
    if (!screens || !notices) return;
    screens->removeShengJi();
    // With the constant at 10, level 9 gets the notice and level 10 the chest screen.
    if (user()->getGuanKaTh() < kChestsFromLevel) {
        notices->qiPao(words::text("dishiguankaiqi"));
    } else {
        screens->toBaoXiang();
    }
}
