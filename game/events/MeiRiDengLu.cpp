/*
 * Runs the seven-day sign-in layer: a countdown, the VIP progress and a scrolling list with one
 * row of gifts per day. init builds the layer from its layout and asks the server for the sign-in
 * state; the answer goes through readState into the members, and initLayer draws the rows from
 * them. A tap on an open day's button sends a claim, and its answer credits the gifts to the
 * player model, copies the new state into the model's switches and draws the rows again. initLayer
 * can run many times on one layer, so it reuses the rows it made before.
 */
#include "game/events/MeiRiDengLu.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/LoadingBar.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/events/SignInRules.h"
#include "game/shell/GameTools.h"
#include "game/shell/JsonReader.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NetManage.h"
#include "game/shell/OfferHub.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

using engine::ui::Widget;
using screenkit::find;
using screenkit::setShown;

namespace {

constexpr const char* kLayout = "VesmoUI_fl.json";
constexpr const char* kTable = "xml/qitiandenglu.xml";
// Both requests go to this path: qiandao_id 1 asks for the state, 2 claims a day.
constexpr const char* kPath = "user/qitiandenglu.lua";
// The layout's own rows serve days 1 to 3; initLayer clones the first of them for the days after.
constexpr const char* kTemplates[] = {"Image_flg01", "Image_flg02", "Image_flg03"};
// A day's row stands this far above its slot's lower edge.
constexpr float kRowLift = 40.0f;
// Added to the tapped icon's position, so the tip's frame stands to the right of the icon and a
// little below it.
const engine::Vec2 kTipOffset{120.0f, -30.0f};

UserData* user() { return Singleton<UserData>::getInstance(); }

// T is the label class expected behind w. A null w or a widget of another class fails the cast and
// is skipped, so callers can pass the result of a lookup unchecked.
template <class T>
void setString(Widget* w, const std::string& text) {
    if (auto* label = dynamic_cast<T*>(w)) label->setString(text);
}

std::string dayText(int d) { return words::fill(words::text("dijitian"), {std::to_string(d)}); }

}  // namespace

MeiRiDengLu* MeiRiDengLu::create() { return screenkit::make<MeiRiDengLu>(); }

Widget* MeiRiDengLu::widget(const char* name) const { return find(m_root, name); }

bool MeiRiDengLu::init() {
    if (!MenuLayer::init()) return false;
    setName(kName);
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!m_root) return false;
    addChild(m_root);
    m_panel = widget("Panel_fl02");
    // onEnter puts the panel back here before it starts the opening animation.
    if (m_panel) m_panelHome = m_panel->getPosition();
    for (const char* name : {"Button_guanbi", "Button_chongzhi"}) {
        Widget* button = widget(name);
        if (!button) continue;
        button->setTouchEnabled(true);
        button->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { menuCallBack(s, t); });
    }
    // The close button stays hidden until the callback that onEnter hands to box_scale shows it.
    setShown(widget("Button_guanbi"), false);
    if (Widget* tip = widget("Panel_cktik01")) {
        tip->setVisible(false);
        tip->setTouchEnabled(true);
        tip->addTouchEventListener([tip](engine::Ref*, engine::ui::TouchEventType t) {
            if (t == engine::ui::TouchEventType::Ended) tip->setVisible(false);
        });
    }
    showVip(false);
    // Fills the label at once; the schedule below first fires a second later.
    showCountdown(0.0f);
    schedule([this](float dt) { showCountdown(dt); }, 1.0f, "daojishi");
    Widget* list = widget("ScrollView_flg");
    // Until the state answer arrives no day can be claimed: the three layout rows show only their
    // day text, for days 1 to 3.
    for (int i = 0; i < 3; ++i) {
        Widget* row = find(list, kTemplates[i]);
        setShown(find(row, "Button_lingqu"), false);
        Widget* label = find(row, "Label_61");
        setShown(label, true);
        setString<engine::ui::Text>(label, dayText(i + 1));
    }
    // 0 means not measured yet; initLayer measures the height on its first run.
    m_rowHeight = 0.0f;
    // The answer can come after the layer was closed, so the callback holds a reference that keeps
    // the object alive until then.
    const engine::RefPtr<MeiRiDengLu> self(this);
    Singleton<NetManage>::getInstance()->sendMessageUser(
        kPath, {{"qiandao_id", "1"}}, [self](NetState state, const std::string& body) { self->HttpResponseZhuangTai(state, body); });
    return true;
}

void MeiRiDengLu::onEnter() {
    MenuLayer::onEnter();
    if (!m_panel) return;
    m_panel->setPosition(m_panelHome);
    Widget* guanbi = widget("Button_guanbi");
    GameTools::box_scale(engine::CallFunc::create([guanbi] { setShown(guanbi, true); }), m_panel, true);
}

// The time left is worked out from the clock on each call rather than counted down, so late or
// missed ticks add no error; the tick's length is not needed.
void MeiRiDengLu::showCountdown(float) {
    // The end is the server's registration time and the clock the device's: never below 0.
    const int left = signin::secondsLeft(user()->getSwitches().newPlayerTime, GameTools::secondNow());
    setString<engine::ui::Text>(widget("Label_hdjs01"), GameTools::intToTimeDay(left));
}

// init calls this with false, before the state is known, and initLayer with true once the rows are
// drawn. The flag goes into the progress calculation too, and only true fills the two level labels
// and the sentence around the remaining amount.
void MeiRiDengLu::showVip(bool inList) {
    const UserData* u = user();
    const signin::VipProgress p = signin::vipProgress(u->getVipData(), u->getVIP(), u->getVipDiamonds(), inList);
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(widget("ProgressBar_cz02"))) bar->setPercent(static_cast<float>(p.percent));
    setString<engine::ui::TextAtlas>(widget("AtlasLabel_czz02"), std::to_string(p.shown) + ":" + std::to_string(p.threshold));
    Widget* remaining = widget("Label_zgm01");
    setString<engine::ui::Text>(remaining, std::to_string(p.remaining));
    if (!inList) return;
    setString<engine::ui::TextAtlas>(widget("AtlasLabel_vipj01"), std::to_string(u->getVIP()));
    setString<engine::ui::TextAtlas>(widget("AtlasLabel_vipj02"), std::to_string(p.next));
    // The sentence is the text widget that holds the remaining amount as its child, so it is
    // reached through the parent.
    if (remaining) {
        setString<engine::ui::Text>(dynamic_cast<Widget*>(remaining->getParent()),
                                    words::fill(words::text("zaichongzhi"), {std::to_string(p.next)}));
    }
}

// One handler for the close, shop and claim buttons, told apart by widget name; a renamed button
// in the layout would do nothing here.
void MeiRiDengLu::menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TouchEventType::Ended || !button) return;
    MusicManage::playAnJianEffect();
    const std::string& name = button->getName();
    if (name == "Button_guanbi") {
        // A second tap during the closing animation must not start it again.
        button->setTouchEnabled(false);
        const engine::RefPtr<MeiRiDengLu> self(this);
        if (m_panel) {
            GameTools::box_scale(engine::CallFunc::create([self] { self->removeFromParent(); }), m_panel, false);
        } else {
            removeFromParent();
        }
    } else if (name == "Button_chongzhi") {
        // The hub gets the button before the layer that owns it is removed. Without a hub the
        // layer still closes.
        if (OfferHub* hub = OfferHub::current()) hub->toShop(button);
        removeFromParent();
    } else if (name == "Button_lingqu") {
        // A second tap while the claim is on its way sends nothing.
        if (m_claiming) return;
        m_claiming = true;
        // The tag is the day initLayer stored on the open row's button. It is kept for an answer
        // that names no count.
        m_claimDay = button->getTag();
        button->setTouchEnabled(false);
        const engine::RefPtr<MeiRiDengLu> self(this);
        Singleton<NetManage>::getInstance()->sendMessageUser(
            kPath, {{"qiandao_id", "2"}}, [self](NetState state, const std::string& body) { self->HttpResponseLingQu(state, body); });
    }
}

// The icon sits inside the scrolling list and the frame inside the tip panel, so the position goes
// through world space to get from one parent's coordinates to the other's. An icon that lands at
// (200, 300) there puts the frame at (320, 270).
void MeiRiDengLu::tipCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* icon = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TouchEventType::Ended || !icon || !icon->getParent()) return;
    Widget* tip = widget("Panel_cktik01");
    Widget* frame = find(tip, "Image_167");
    if (!frame || !frame->getParent()) return;
    const engine::Vec2 world = icon->getParent()->convertToWorldSpace(icon->getPosition());
    const engine::Vec2 at = frame->getParent()->convertToNodeSpace(world);
    frame->setPosition(engine::Vec2(at.x + kTipOffset.x, at.y + kTipOffset.y));
    // initLayer stored the gift's id as the icon's tag. The id also picks the table: ids from
    // kFirstDecoration on are looked up in the second one, whose name column is called
    // differently.
    const int id = icon->getTag();
    SXmlManage* tables = Singleton<SXmlManage>::getInstance();
    const std::string text = id < signin::kFirstDecoration
                                 ? tables->getXmlCCStringForName("xml/daojubiao.xml", std::to_string(id), "name")
                                 : tables->getXmlCCStringForName("xml/zhuangshi.xml", std::to_string(id), "mingcheng");
    setString<engine::ui::Text>(find(tip, "Label_tsxx01"), text);
    tip->setVisible(true);
}

void MeiRiDengLu::readState(const rapidjson::Value& result) {
    json::readInt(result, "qitiandenglucishu", m_qiTianDengLuCiShu);
    json::readInt(result, "shifouqiandao", m_shiFouQianDao);
}

void MeiRiDengLu::HttpResponseZhuangTai(NetState state, const std::string& body) {
    rapidjson::Document doc;
    const rapidjson::Value* result = signin::acceptedResult(doc, state, body);
    if (!result) return;
    readState(*result);
    initLayer();
}

void MeiRiDengLu::HttpResponseLingQu(NetState state, const std::string& body) {
    // Cleared before the answer is judged, so a refused or failed claim can be tried again.
    m_claiming = false;
    rapidjson::Document doc;
    const rapidjson::Value* result = signin::acceptedResult(doc, state, body);
    if (!result) {
        // Nothing changes; the claim button takes taps again.
        initLayer();
        return;
    }
    // Kept before readState overwrites the member. With 2 days counted before, an answer of 3
    // credits day 3, while an answer of 2 credits nothing, so a day already counted is not paid
    // twice.
    const int before = m_qiTianDengLuCiShu;
    // The server's count names the day it just counted; without one the tapped day stands.
    const std::optional<int> counted = json::getInt(*result, "qitiandenglucishu");
    if (!counted) {
        lingqu_libao(m_claimDay);
    } else if (*counted > before) {
        lingqu_libao(*counted);
    }
    screenkit::say("lingquchenggong");
    readState(*result);
    // The map's seven-day mark follows the player model.
    ServerSwitches switches = user()->getSwitches();
    switches.qiTianDengLuCiShu = m_qiTianDengLuCiShu;
    switches.qiTianQianDaoState = m_shiFouQianDao;
    user()->setSwitches(switches);
    initLayer();
}

// Adds day d's gifts to the player model. The day comes from the server or a button's tag, so one
// outside the table's range is dropped without credit.
void MeiRiDengLu::lingqu_libao(int d) {
    if (d < 1 || d > signin::kSevenDays) return;
    const SXml& table = Singleton<SXmlManage>::getInstance()->createXml(kTable);
    signin::creditPairs(*user(), signin::readPairs(table.getStringFoyID(d, "shicaishuliang", "")));
}

void MeiRiDengLu::initLayer() {
    auto* list = dynamic_cast<engine::ui::ScrollView*>(widget("ScrollView_flg"));
    if (!list) return;
    Widget* templates[3] = {};
    for (int i = 0; i < 3; ++i) {
        templates[i] = find(list, kTemplates[i]);
        if (!templates[i]) return;
        // The tags make the lookup by day below find these rows for days 1 to 3. Clones get their
        // day as tag too, so a later call finds them instead of adding more.
        templates[i]->setTag(i + 1);
        templates[i]->setVisible(false);
    }
    // Measured only once: the loop below moves these same rows, and their distance afterwards need
    // not be one row.
    if (m_rowHeight == 0.0f) m_rowHeight = templates[0]->getPositionY() - templates[1]->getPositionY();
    const float innerHeight = m_rowHeight * signin::kSevenDays;
    list->setInnerContainerSize(engine::Size(list->getInnerContainerSize().width, innerHeight));
    engine::Node* rows = templates[0]->getParent();
    const SXml& table = Singleton<SXmlManage>::getInstance()->createXml(kTable);
    const int claimed = m_qiTianDengLuCiShu;
    for (int d = 1; d <= signin::kSevenDays; ++d) {
        auto* cell = dynamic_cast<Widget*>(rows->getChildByTag(d));
        if (!cell) {
            cell = templates[0]->clone();
            cell->setTag(d);
            rows->addChild(cell);
        }
        cell->setVisible(true);
        const int r = signin::rowOf(d, claimed);
        // Rows count down from the top of the inner container. With a row height of 100 and seven
        // days the container is 700 high, and r = 1 gives 700 - 100 + 40 = 640.
        cell->setPositionY(innerHeight - static_cast<float>(r) * m_rowHeight + kRowLift);
        const std::vector<signin::Pair> pairs = signin::readPairs(table.getStringFoyID(d, "shicaishuliang", ""));
        for (int k = 1; k <= kIcons; ++k) {
            Widget* icon = find(cell, GameTools::numberText("Image_qdg0", k));
            if (!icon) continue;
            // Icons count from 1 and pairs from 0. A day with two pairs uses icons 1 and 2 and
            // hides the rest; pairs beyond kIcons are not shown.
            const bool used = static_cast<std::size_t>(k) <= pairs.size();
            icon->setVisible(used);
            icon->setTouchEnabled(used);
            if (!used) continue;
            const signin::Pair& p = pairs[static_cast<std::size_t>(k - 1)];
            icon->setTag(p.id);
            icon->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { tipCallBack(s, t); });
            if (auto* image = dynamic_cast<engine::ui::ImageView*>(find(icon, "Image_hdc01"))) {
                image->loadTexture(GameTools::numberText("sddaoju/vip/daoju20", p.id, ".png"));
            }
            setString<engine::ui::Text>(find(icon, "Label_sl01"), GameTools::numberText("x", p.count));
        }
        Widget* button = find(cell, "Button_lingqu");
        Widget* label = find(cell, "Label_61");
        if (!button || !label) continue;
        button->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { menuCallBack(s, t); });
        // A claimed day keeps a dimmed button that takes no taps, and days still to come show
        // their day text instead. Only the open day's button can be tapped and carries the day as
        // its tag, which menuCallBack reads. Each case sets both visibilities, since a reused row
        // may come from another state.
        switch (signin::dayState(d, claimed, isClaimedToday())) {
        case signin::DayState::Claimed:
            button->setVisible(true);
            button->setBright(false);
            button->setTouchEnabled(false);
            label->setVisible(false);
            break;
        case signin::DayState::Open:
            button->setVisible(true);
            button->setBright(true);
            button->setTouchEnabled(true);
            button->setTag(d);
            label->setVisible(false);
            break;
        case signin::DayState::Tomorrow:
        case signin::DayState::Later:
            button->setVisible(false);
            label->setVisible(true);
            setString<engine::ui::Text>(label, dayText(d));
            break;
        }
    }
    showVip(true);
}
