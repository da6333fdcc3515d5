/*
 * Runs the diamond slot machine screen. A tap on the draw button checks the plays left and the
 * diamonds, then asks the server for a play; the answer books cost and prize at once, and the
 * reels and the running number that follow are only show. Control passes from menuCallBack to
 * HttpResponseChouZuanShi, spin, zhuangdong, stopSpin and updatagold, each starting the next.
 * Beside this chain updata drives the lights and the count of plays left, and learns from
 * m_blinkPeriod whether the reels are turning.
 */
#include "game/shop/ChouZuanShi.h"

#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/shell/GameTools.h"
#include "game/shell/JsonReader.h"
#include "game/shell/MusicManage.h"
#include "game/shell/OfferHub.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/UserRules.h"

using engine::ui::Widget;
using screenkit::setShown;
using screenkit::setText;

namespace {

constexpr const char* kLayout = "VesmoUI_chouzuanshi.json";
constexpr const char* kTable = "xml/chouzuanshi.xml";
constexpr const char* kPath = "caipu/chouzuanshi.lua";
// The order matters, as the code uses these by index: 0 holds the lights and their trail, 1 and 2
// blink in turn with m_blinkPeriod, 3 and 4 are hidden during a spin.
constexpr const char* kPanels[] = {"Panel_hong", "Panel_zuo2", "Panel_you2", "Panel_shang1", "Panel_shang2"};
// Ticks of updata between two toggles of the side panels. updata also recognises a spin by
// comparing m_blinkPeriod with this value, so it must differ from kRestPeriod.
constexpr int kSpinPeriod = 4;
constexpr int kRestPeriod = 10;
constexpr float kCountSeconds = 1.0f;

UserData* user() { return Singleton<UserData>::getInstance(); }

}  // namespace

ChouZuanShi* ChouZuanShi::create() { return screenkit::make<ChouZuanShi>(); }

Widget* ChouZuanShi::widget(const char* name) const {
    return m_root ? engine::ui::seekWidgetByName(m_root, name) : nullptr;
}

bool ChouZuanShi::init() {
    if (!MenuLayer::init()) return false;
    setName(kName);
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!m_root) return false;
    addChild(m_root);
    m_tishi = widget("Image_tishi");
    for (const char* name : {"Button_guanbi", "Button_choujiang", "Image_zstp01"}) {
        Widget* w = widget(name);
        w->setTouchEnabled(true);
        w->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { menuCallBack(s, t); });
    }
    showDiamonds(user()->getZuanShi());
    // The hint bobs forever, 20 units up and 20 down in 0.4 seconds. Later code only shows or
    // hides it and never restarts the action.
    m_tishi->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.2f, engine::Vec2(0, 20)), engine::MoveBy::create(0.2f, engine::Vec2(0, -20)))));
    setShown(m_tishi, user()->getChouZuanShiNum() < slotrules::kPlays);
    // The table has to be read before updataxianshi, which takes the next cost and least prize
    // from it.
    m_plays = slotrules::readPlays(Singleton<SXmlManage>::getInstance()->createXml(kTable));
    for (int n = 0; n < slotrules::kPlays; ++n) m_leastPrize[static_cast<std::size_t>(n)] = slotrules::nextLeast(m_plays, n);
    initLayer();
    updataxianshi();
    schedule([this](float dt) { updata(dt); }, 0.0f, "updata");
    return true;
}

void ChouZuanShi::initLayer() {
    // The panels come first because the lights are then searched inside m_panels[0].
    for (std::size_t i = 0; i < m_panels.size(); ++i) m_panels[i] = widget(kPanels[i]);
    for (std::size_t i = 0; i < m_red.size(); ++i)
        m_red[i] = engine::ui::seekWidgetByName(m_panels[0], "Image_hong" + std::to_string(i));
    for (std::size_t i = 0; i < m_white.size(); ++i)
        m_white[i] = engine::ui::seekWidgetByName(m_panels[0], "Image_bai" + std::to_string(i));
    for (std::size_t k = 0; k < m_reels.size(); ++k) {
        ReelView& view = m_reels[k];
        view.panel = widget(("Panel_num" + std::to_string(k + 1)).c_str());
        view.labels = {engine::ui::seekWidgetByName(view.panel, "AtlasLabel_num1"),
                       engine::ui::seekWidgetByName(view.panel, "AtlasLabel_num2")};
        view.labels[0]->setTag(1);
        view.labels[1]->setTag(2);
        // Numbers run from 1. zhuangdong uses them both as the factor of the start delay and to
        // recognise the reel whose stop ends the spin.
        view.reel.number = static_cast<int>(k) + 1;
        showReel(view);
    }
}

// Shows the cost and least prize of the next play from the count already made. It runs at the
// start and after a spin, so the figures do not change while the reels turn.
void ChouZuanShi::updataxianshi() {
    const int made = user()->getChouZuanShiNum();
    setText(widget("AtlasLabel_xiaohao"), std::to_string(slotrules::nextCost(m_plays, made)));
    setText(widget("AtlasLabel_zuishaokede"), std::to_string(slotrules::nextLeast(m_plays, made)));
}

std::array<int, slotrules::kReels> ChouZuanShi::shownDigits() const {
    std::array<int, slotrules::kReels> out{};
    for (std::size_t k = 0; k < m_reels.size(); ++k) out[k] = m_reels[k].reel.digit[0];
    return out;
}

void ChouZuanShi::showDiamonds(int diamonds) { setText(widget("AtlasLabel_wjzssz01"), std::to_string(diamonds)); }

// The reel holds the positions and digits; the two labels only mirror it, so this must follow each
// change of the reel that should be seen.
void ChouZuanShi::showReel(const ReelView& view) {
    for (std::size_t i = 0; i < view.labels.size(); ++i) {
        view.labels[i]->setPositionY(view.reel.y[i]);
        setText(view.labels[i], std::to_string(view.reel.digit[i]));
    }
}

void ChouZuanShi::menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    const std::string name = static_cast<Widget*>(sender)->getName();
    if (name == "Button_guanbi") {
        MusicManage::playAnJianEffect();
        removeFromParent();
    } else if (name == "Button_choujiang") {
        MusicManage::playEffect("laohuji");
        const int made = user()->getChouZuanShiNum();
        if (made >= slotrules::kPlays) {
            screenkit::say("choujiangcishuyongwan");
            return;
        }
        // Too few diamonds opens the offer, if there is a hub, and sends no request.
        if (user()->getZuanShi() < slotrules::nextCost(m_plays, made)) {
            if (OfferHub* hub = OfferHub::current()) hub->createLiBao(kDiamondsShortOffer);
            return;
        }
        // Locked before the request goes out, so a second tap cannot buy a second play while the
        // first is unanswered. A failed play unlocks it in the answer, a successful one in
        // stopSpin.
        widget("Button_choujiang")->setTouchEnabled(false);
        // The close button still works while the answer is on its way. The reference held by the
        // callback keeps this object alive, so a play answered after closing is still booked.
        engine::RefPtr<ChouZuanShi> self(this);
        Singleton<NetManage>::getInstance()->sendMessageUser(
            kPath, {{"caozuo", "1"}}, [self](NetState state, const std::string& body) { self->HttpResponseChouZuanShi(state, body); });
    }
}

// There are three outcomes: no readable status shows a general failure text, a status other than 1
// shows the server's own message, and 1 books the play and spins.
void ChouZuanShi::HttpResponseChouZuanShi(NetState state, const std::string& body) {
    rapidjson::Document doc;
    const rapidjson::Value* result = state == NetState::Success ? json::resultObject(doc, body) : nullptr;
    const std::optional<int> status = result ? json::getInt(*result, "status") : std::nullopt;
    // A play that did not happen leaves the button usable for the next try.
    if (!status || *status != 1) widget("Button_choujiang")->setTouchEnabled(true);
    if (!status) {
        screenkit::say("huoqushujushibai");
        return;
    }
    // Taken over even when the play was refused, so the device's count follows the server's. It
    // must also precede the choice of the table row below.
    if (const auto made = json::getInt(*result, "chouzuanshi_num")) user()->setChouZuanShiNum(slotrules::clampPlays(*made));
    if (*status != 1) {
        screenkit::bubble(json::getString(*result, "message").value_or(""));
        return;
    }
    // From here until stopSpin the screen cannot be closed with its button.
    widget("Button_guanbi")->setTouchEnabled(false);
    // The play just made: the server's count, at least 1.
    const int play = std::clamp(user()->getChouZuanShiNum(), 1, slotrules::kPlays);
    // Plays count from 1 and rows from 0, so the first play uses row 0.
    const slotrules::Play& row = m_plays[static_cast<std::size_t>(play - 1)];
    setShown(m_tishi, false);
    // The count runs up from what the play leaves before its prize.
    m_countFrom = userrules::addFloored(user()->getZuanShi(), -row.consume);
    // The start value is worked out before the purchase, while the player's total lacks the prize.
    // With 100 diamonds, a cost of 30 and a prize of 50, the display drops to 70 now and later
    // climbs to 120.
    showDiamonds(m_countFrom);
    // The server decides the prize; an answer without one falls back to the device's pick.
    const int prize = std::max(0, json::getInt(*result, "jiangli").value_or(slotrules::pickPrize(row, GameTools::random(0, 100))));
    // Charged and credited at once, so that closing the screen or a lost frame never loses it.
    user()->purchase(slotrules::playPurchase(row, prize));
    spin(prize);
}

void ChouZuanShi::spin(int prize) {
    m_prize = prize;
    m_blinkPeriod = kSpinPeriod;
    m_spinTime = 0.0f;
    m_countTime = 0.0f;
    const std::array<int, slotrules::kReels> targets = slotrules::digits(prize);
    // Each reel gets its own digit of the prize, paired by position with m_reels.
    for (std::size_t k = 0; k < m_reels.size(); ++k) m_reels[k].reel.start(targets[k]);
    MusicManage::playEffect("laohu");
    m_spinning = true;
    schedule([this](float dt) { zhuangdong(dt); }, 0.0f, "zhuangdong");
}

void ChouZuanShi::zhuangdong(float dt) {
    m_spinTime += dt;
    bool firstStopped = false;
    for (ReelView& view : m_reels) {
        // The start is staggered: reel 1 waits a full second, reel 2 half a second, reel 3 a
        // third, so the lowest number sets off last.
        if (static_cast<float>(view.reel.number) * m_spinTime < 1.0f) continue;
        const bool stoppedNow = view.reel.step();
        showReel(view);
        if (stoppedNow && view.reel.number == 1) firstStopped = true;
    }
    // Handled after the loop so that the other reels still get their step in this tick. Stopping
    // unschedules this method, which leaves the reels where they stand.
    if (firstStopped) stopSpin();
}

void ChouZuanShi::stopSpin() {
    unschedule("zhuangdong");
    m_spinning = false;
    m_blinkPeriod = kRestPeriod;
    widget("Button_choujiang")->setTouchEnabled(true);
    widget("Button_guanbi")->setTouchEnabled(true);
    setShown(m_tishi, user()->getChouZuanShiNum() < slotrules::kPlays);
    MusicManage::playEffect("baoxiang");
    updataxianshi();
    Widget* label = widget("AtlasLabel_wjzssz01");
    label->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.5f), engine::DelayTime::create(1.0f),
                                              engine::ScaleTo::create(0.2f, 1.0f)));
    m_counting = true;
    schedule([this](float dt) { updatagold(dt); }, 0.0f, "updatagold");
}

void ChouZuanShi::updatagold(float dt) {
    m_countTime += dt;
    if (m_countTime <= kCountSeconds) {
        // The count lasts one second, so the elapsed time doubles as the fraction of the prize:
        // from 70 with a prize of 50, half a second shows 95. Another kCountSeconds would need a
        // division here.
        showDiamonds(m_countFrom + static_cast<int>(static_cast<float>(m_prize) * m_countTime));
        return;
    }
    // Ends on the player's real total, so rounding or a long last frame leaves no wrong figure.
    showDiamonds(user()->getZuanShi());
    m_counting = false;
    unschedule("updatagold");
}

void ChouZuanShi::updata(float) {
    if (m_blinkPeriod == kSpinPeriod) {
        setShown(m_panels[3], false);
        setShown(m_panels[4], false);
        if (m_frameCount % 2 == 0) {
            // Moved from the tail forward, so each light takes the place its predecessor had
            // before this step. The other direction would pile them up on one spot.
            for (std::size_t i = m_white.size() - 1; i > 0; --i) m_white[i]->setPosition(m_white[i - 1]->getPosition());
            m_white[0]->setPosition(m_red[static_cast<std::size_t>(m_lightIndex)]->getPosition());
            // The direction is settled before the index moves, so it turns round at either end and
            // stays between 0 and kRedLights - 1.
            if (m_lightIndex >= kRedLights - 1) m_lightBack = true;
            if (m_lightIndex <= 0) m_lightBack = false;
            m_lightIndex += m_lightBack ? -1 : 1;
        }
    } else {
        setShown(m_panels[3], true);
        if (m_frameCount % kRestPeriod == 0) setShown(m_panels[4], !m_panels[4]->isVisible());
    }
    // The side panels toggle every 4 ticks in a spin and every 10 at rest.
    if (m_frameCount % m_blinkPeriod == 0) {
        setShown(m_panels[1], !m_panels[1]->isVisible());
        setShown(m_panels[2], !m_panels[2]->isVisible());
    }
    ++m_frameCount;
    setText(widget("AtlasLabel_shengyucishu"), std::to_string(std::max(0, slotrules::kPlays - user()->getChouZuanShiNum())));
}
