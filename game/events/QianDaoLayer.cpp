/*
 * Runs the sign-in calendar as a dialogue with one server script, where qiandao_id 1 asks for the
 * state and 2 signs today. init sends the first request, and the cells and both sign buttons stay
 * hidden until an accepted answer brings the month and the count that initLayer draws from. A tap
 * on the sign button sends the second request. Its answer goes through the same readState and
 * initLayer, this time with credit on, so the day whose number equals the fresh count is paid out
 * while its cell is drawn.
 */
#include "game/events/QianDaoLayer.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/events/SignInRules.h"
#include "game/shell/GameTools.h"
#include "game/shell/JsonReader.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NetManage.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

using engine::ui::Widget;
using screenkit::find;
using screenkit::setShown;

namespace {

constexpr const char* kLayout = "VesmoUI_qdlj.json";
constexpr const char* kTable = "xml/qiandao.xml";
constexpr const char* kPath = "user/qiandao.lua";
constexpr const char* kTemplates[] = {"Image_qdg01", "Image_qdg02", "Image_qdg03"};
// The days the three templates stand for: day 1, the first of the second row, day 2.
constexpr int kTemplateDays[] = {1, 1 + signin::kDaysPerRow, 2};
constexpr float kDecorationScale = 0.6f;
const engine::Color3B kSignedTint{138, 120, 120};
const engine::Color3B kOpenTint{255, 255, 255};

UserData* user() { return Singleton<UserData>::getInstance(); }

// Does nothing when the widget is null or of another class, because dynamic_cast yields null for
// both, so callers can pass the result of a lookup unchecked.
template <class T>
void setString(Widget* w, const std::string& text) {
    if (auto* label = dynamic_cast<T*>(w)) label->setString(text);
}

// The reward picture of a day in its cell's icon.
void showReward(Widget* icon, const signin::Day& day) {
    auto* image = dynamic_cast<engine::ui::ImageView*>(icon);
    if (!image) return;
    // A cell can be cloned from the day 1 cell after that one was drawn, and a redraw reuses
    // icons, so the icon may already be shrunk for a decoration. The scale goes back to full size
    // before the kind is looked at.
    image->setScale(1.0f);
    SXmlManage* tables = Singleton<SXmlManage>::getInstance();
    switch (static_cast<signin::RewardType>(day.type)) {
    case signin::RewardType::Ingredient:
        image->loadTexture("dsucai/" + tables->getXmlCCStringForName("xml/cailiao.xml", std::to_string(day.type2), "imagelie") + ".png");
        break;
    case signin::RewardType::Item:
        image->loadTexture(GameTools::numberText("richong/hds", day.type2, ".png"));
        break;
    case signin::RewardType::Decoration:
        image->setScale(kDecorationScale);
        image->loadTexture(tables->getXmlCCStringForName("xml/zhuangshi.xml", std::to_string(day.type2), "tubiao"));
        break;
    }
}

}  // namespace

QianDaoLayer* QianDaoLayer::create() { return screenkit::make<QianDaoLayer>(); }

Widget* QianDaoLayer::widget(const char* name) const { return find(m_root, name); }

bool QianDaoLayer::init() {
    if (!MenuLayer::init()) return false;
    setName(kName);
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!m_root) return false;
    addChild(m_root);
    m_panel = widget("Panel_jchd01");
    // The laid-out position is kept before any animation moves the panel, since onEnter puts the
    // panel back here.
    if (m_panel) m_panelHome = m_panel->getPosition();
    setShown(widget("Image_140"), user()->getChannelState() == 1);
    for (const char* name : {"Button_guanbi", "Button_qiandao", "Button_qiandao_0"}) {
        Widget* button = widget(name);
        if (!button) continue;
        button->setTouchEnabled(true);
        button->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { menuCallBack(s, t); });
    }
    setShown(widget("Button_guanbi"), false);
    setShown(widget("Button_qiandao"), false);
    setShown(widget("Button_qiandao_0"), false);
    // The callback holds a counted reference, so the layer is still alive when the answer arrives
    // even if the player has closed it meanwhile. The sign request does the same.
    const engine::RefPtr<QianDaoLayer> self(this);
    Singleton<NetManage>::getInstance()->sendMessageUser(
        kPath, {{"qiandao_id", "1"}}, [self](NetState state, const std::string& body) { self->HttpResponseZhuangTai(state, body); });
    Widget* cells = widget("Panel_jchd05");
    for (const char* name : kTemplates) setShown(find(cells, name), false);
    setShown(widget("Label_ljqdc01"), false);
    return true;
}

void QianDaoLayer::onEnter() {
    MenuLayer::onEnter();
    setString<engine::ui::TextAtlas>(widget("AtlasLabel_m_vipj01"), std::to_string(user()->getVIP()));
    if (!m_panel) return;
    // Entry starts from the laid-out place, wherever an earlier pop left the panel. The close
    // button, hidden by init, appears through the callback handed to box_scale.
    m_panel->setPosition(m_panelHome);
    Widget* guanbi = widget("Button_guanbi");
    GameTools::box_scale(engine::CallFunc::create([guanbi] { setShown(guanbi, true); }), m_panel, true);
}

void QianDaoLayer::menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TouchEventType::Ended || !button) return;
    MusicManage::playAnJianEffect();
    const std::string& name = button->getName();
    if (name == "Button_guanbi" || name == "Button_qiandao_0") {
        removeFromParent();
    } else if (name == "Button_qiandao") {
        // A second tap while the sign is on its way sends nothing.
        if (m_signing) return;
        m_signing = true;
        // The flag and the disabled button last until HttpResponseQianDao, which resets both
        // whatever the answer says.
        button->setTouchEnabled(false);
        const engine::RefPtr<QianDaoLayer> self(this);
        Singleton<NetManage>::getInstance()->sendMessageUser(
            kPath, {{"qiandao_id", "2"}}, [self](NetState state, const std::string& body) { self->HttpResponseQianDao(state, body); });
    }
}

// A month outside 1 to 12 is ignored and the one already held stays, so the result is true when
// this or an earlier answer has given a month. The starting value 0 is no valid month and marks
// that none is known.
bool QianDaoLayer::readState(const rapidjson::Value& result) {
    json::readInt(result, "qiandaocishu", m_qianDaoCiShu);
    json::readInt(result, "shifouqiandao", m_shiFouQianDao);
    if (const rapidjson::Value* time = json::object(result, "time_data")) {
        if (const auto month = json::getInt(*time, "month"); month && signin::isMonth(*month)) m_month = *month;
    }
    return m_month != 0;
}

void QianDaoLayer::HttpResponseZhuangTai(NetState state, const std::string& body) {
    rapidjson::Document doc;
    const rapidjson::Value* result = signin::acceptedResult(doc, state, body);
    if (!result || !readState(*result)) return;
    // The state request only draws. With credit false, opening the screen on a day already signed
    // does not grant its reward again.
    initLayer(signin::monthGroup(m_month), signin::monthLength(m_month), false);
}

void QianDaoLayer::HttpResponseQianDao(NetState state, const std::string& body) {
    // Cleared before the answer is judged, so a failed or refused sign can be tried again with
    // another tap.
    m_signing = false;
    if (Widget* sign = widget("Button_qiandao")) sign->setTouchEnabled(true);
    rapidjson::Document doc;
    const rapidjson::Value* result = signin::acceptedResult(doc, state, body);
    if (!result) return;
    // The server decides the day: without its new count nothing is credited.
    const bool counted = json::getInt(*result, "qiandaocishu").has_value();
    if (!readState(*result)) {
        // No month known yet: the game clock's month stands in for the calendar.
        m_month = GameTools::getNowTime().month;
    }
    screenkit::say("lingquchenggong");
    initLayer(signin::monthGroup(m_month), signin::monthLength(m_month), counted);
}

void QianDaoLayer::showButtons() {
    setShown(widget("Button_qiandao"), !isSignedToday());
    setShown(widget("Button_qiandao_0"), isSignedToday());
}

void QianDaoLayer::initLayer(int group, int length, bool credit) {
    Widget* total = widget("Label_ljqdc01");
    setString<engine::ui::Text>(total, words::fill(words::text("ci"), {std::to_string(m_qianDaoCiShu)}));
    setShown(total, true);
    showButtons();
    Widget* cells = widget("Panel_jchd05");
    if (!cells) return;
    Widget* templates[3] = {};
    // The three templates define the whole grid: one fixes the origin, the other two the distance
    // to the next column and the next row. If one is missing there is nothing to measure from, so
    // no cell is drawn.
    for (int i = 0; i < 3; ++i) {
        templates[i] = find(cells, kTemplates[i]);
        if (!templates[i]) return;
        // Tagged as days 1, 9 and 2, the templates are found by the lookup in the day loop and
        // serve as the cells of those days, so no clone is laid over them.
        templates[i]->setTag(kTemplateDays[i]);
    }
    const engine::Vec2 first = templates[0]->getPosition();
    const float columnStep = templates[2]->getPositionX() - first.x;
    // y grows upwards, so the lower template is subtracted from the first to get a positive step,
    // which cellPosition then takes away for each row.
    const float rowStep = first.y - templates[1]->getPositionY();
    const bool channel = user()->getChannelState() == 1;
    const SXml& table = Singleton<SXmlManage>::getInstance()->createXml(kTable);
    for (const signin::Day& day : signin::monthDays(table, group, length)) {
        // On the first draw only the templates answer to a day's tag, and the other days get a
        // clone. Clones are tagged too, so the redraw after a sign finds them and adds no second
        // set.
        auto* cell = dynamic_cast<Widget*>(cells->getChildByTag(day.day));
        if (!cell) {
            cell = templates[0]->clone();
            cell->setTag(day.day);
            cells->addChild(cell);
        }
        cell->setVisible(true);
        cell->setPosition(signin::cellPosition(first, columnStep, rowStep, day.day));
        setString<engine::ui::TextAtlas>(find(cell, "AtlasLabel_hdcs01"), std::to_string(day.number));
        showReward(find(cell, "Image_hdc01"), day);
        Widget* vip = find(cell, "Image_vipf01");
        setShown(vip, day.vipNum > 0 && channel);
        if (day.vipNum > 0) setString<engine::ui::Text>(find(vip, "Label_vipf02"), words::fill(words::text("vipfanbei"), {std::to_string(day.vipNum)}));
        // With 5 days signed, days 1 to 5 are dimmed and day 6 onwards keeps its full colour. The
        // count runs from the first cell and is not compared with today's date.
        cell->setColor(day.day > m_qianDaoCiShu ? kOpenTint : kSignedTint);
        // If 5 days were signed before, an accepted sign brings the count 6 and the row of day 6
        // is credited.
        if (credit && day.day == m_qianDaoCiShu) {
            user()->setQianDaoState(2);
            signin::creditDay(*user(), day);
        }
    }
}
