// The upgrade screen in visit mode: a friend's restaurant, the steals left there and the
// cooldown counted on the server clock, the steal request and its result popup.
#include <rapidjson/document.h>

#include "engine/base/RefPtr.h"
#include "engine/services/Random.h"
#include "game/restaurant/ShengJi.h"
#include "game/restaurant/TouCaiJieSuan.h"
#include "game/shell/GameTools.h"
#include "game/shell/Guide.h"
#include "game/shell/JsonReader.h"
#include "game/shell/NetManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;
using screenkit::child;
using screenkit::find;
using screenkit::setShown;
using screenkit::setText;

namespace {

constexpr int kBeltPictures = 8;

UserData* user() { return Singleton<UserData>::getInstance(); }

// The steals the player's VIP row adds (none at VIP 0).
int vipSteals() {
    if (user()->getVIP() < 1) return 0;
    for (const VIPData& row : user()->getVipData()) {
        if (row.viplevel == user()->getVIP()) return row.viptq_11;
    }
    // A VIP level without a row in the table adds nothing.
    return 0;
}

// While this holds, touCai draws a success whatever the random number is.
bool friendsGuideRunning() {
    const Guide& guide = Guide::current();
    return guide.isActive() && guide.getGuidelevel() == toucai::kFriendsGuide;
}

// The "result" of an answer with status 1, else null.
const rapidjson::Value* accepted(NetState state, rapidjson::Document& doc, const std::string& body) {
    if (state != NetState::Success) return nullptr;
    // The returned pointer leads into doc, so a caller has to keep its document alive for as long
    // as it reads the result.
    const rapidjson::Value* result = json::resultObject(doc, body);
    return result && json::getInt(*result, "status") == 1 ? result : nullptr;
}

}  // namespace

// Prepares the screen for looking only and asks the server for the friend's data. The screen stays
// hidden until HttpResponseWanJia runs, so the player does not see it half filled.
void ShengJi::buildVisit() {
    setVisible(false);
    Widget* panel = find(m_root, "Panel_wjxx");
    const auto menu = [this](engine::Ref* s, TouchEventType t) { menuCallBack(s, t); };
    Widget* steal = find(panel, "Button_qd");
    screenkit::listen(steal, -1, menu);
    // Stays off until the answer has filled in the steals left and the cooldown, which touCai
    // checks.
    if (steal) steal->setTouchEnabled(false);
    setShown(m_result, false);
    setShown(find(m_root, "Panel_cailiao"), false);
    setShown(panel, true);
    screenkit::listen(child(panel, "Button_fanhui"), -1, menu);
    setShown(m_detailsPanel, false);
    for (int id = 1; id <= shengji::kCount; ++id) {
        Widget* facility = facilityPanel(id);
        if (!facility) continue;
        // The belt is drawn with several numbered pictures, Image_tu_1 to Image_tu_8, where the
        // other facilities have a single Image_tu; each of them must stop taking touches.
        if (id == shengji::kChuanSongDai) {
            for (int n = 1; n <= kBeltPictures; ++n) {
                if (Widget* picture = find(facility, GameTools::numberText("Image_tu_", n))) picture->setTouchEnabled(false);
            }
        } else if (Widget* picture = child(facility, "Image_tu")) {
            picture->setTouchEnabled(false);
        }
        if (Widget* small = child(child(facility, "Panel_xiaodj"), "Image_301")) small->setTouchEnabled(false);
    }
    // The callback holds a reference, so the screen still exists when the answer comes after it
    // was closed.
    const engine::RefPtr<ShengJi> self(this);
    Singleton<NetManage>::getInstance()->sendMessagefunc(
        "user/wanjiaData.lua",
        {{"my_id", std::to_string(user()->getuserID())}, {"userID", std::to_string(m_friendId)}},
        [self](NetState state, const std::string& body) { self->HttpResponseWanJia(state, body); }, true);
}

void ShengJi::HttpResponseWanJia(NetState state, const std::string& body) {
    // Shown before the answer is checked: after a failed request the player still gets a screen
    // that can be left, with the steal button off.
    setVisible(true);
    rapidjson::Document doc;
    const rapidjson::Value* result = accepted(state, doc, body);
    // A second answer is dropped here, before it could reset the steals and the clock.
    if (!result || m_visitShown) return;
    m_visitShown = true;
    const toucai::WanJia w = toucai::readWanJia(*result);
    Widget* panel = find(m_root, "Panel_wjxx");
    setText(find(panel, "Label_wjcdm01"), w.name);
    setText(find(panel, "Label_id"), GameTools::numberText("ID:", w.userID));
    setText(find(panel, "Label_jd"), words::word("jinbu", {std::to_string(w.level)}));
    screenkit::setPicture(find(panel, "Image_tx01"), GameTools::numberText("touxiang/touxiang_", w.touxiang, ".png"));
    setShown(find(panel, "Image_vipcd01"), user()->getChannelState() == 1);
    setText(find(panel, "Label_vipcd03"), std::to_string(w.vipLevel));
    m_friendLevels = w.levels;
    m_friendDecorations = w.decorations;
    // The server's count leaves out the VIP extra, so it is added to both numbers: 3 left with an
    // extra of 2 shows 5 of 7.
    m_stealsLeft = w.toucaicishu + vipSteals();
    m_stealLimit = toucai::kStealsPerDay + vipSteals();
    showSteals();
    if (Widget* steal = find(panel, "Button_qd")) steal->setTouchEnabled(true);
    m_toucaimiao = w.toucaimiao;
    // The answer's time starts a local copy of the server clock, which updateTouCaiTime then moves
    // on by one per tick; the device's clock plays no part in it.
    m_serverNow = w.nowtime;
    showCooldown();
    schedule([this](float dt) { updateTouCaiTime(dt); }, kTimeTick, "updateTouCaiTime");
    initData();
    init_jiemian();
    init_image();
}

void ShengJi::showSteals() {
    setText(find(m_root, "Label_tccs"),
            words::word("shengyutoucaicishu", {std::to_string(m_stealsLeft), std::to_string(m_stealLimit)}));
}

void ShengJi::showCooldown() {
    Widget* steal = find(find(m_root, "Panel_wjxx"), "Button_qd");
    // With the last steal at 1000 and the clock at 1200, 100 seconds remain. At 1300 the rest is 0
    // and the button still waits; it is ready from 1301.
    m_ready = toucai::ready(m_toucaimiao, m_serverNow);
    setShown(child(steal, "Image_tc01"), m_ready);
    Widget* countdown = child(steal, "Label_tcdjs");
    setShown(countdown, !m_ready);
    if (!m_ready) setText(countdown, GameTools::intToTime(toucai::remaining(m_toucaimiao, m_serverNow)));
}

// Counts ticks instead of using the time passed in, so kTimeTick has to stand for one second. Once
// the cooldown is over, showCooldown is left alone until touCai clears m_ready again.
void ShengJi::updateTouCaiTime(float) {
    ++m_serverNow;
    showSteals();
    if (!m_ready) showCooldown();
}

void ShengJi::touCai() {
    if (m_stealsLeft <= 0) {
        screenkit::say("toucaiyongwan");
        return;
    }
    if (!m_ready) {
        screenkit::say("qingshaohouzaishi");
        return;
    }
    // The outcome is settled before the request and sent with it. The popup goes by the outcome in
    // the server's answer instead.
    m_outcome = toucai::outcome(engine::Random::next(), friendsGuideRunning());
    const engine::RefPtr<ShengJi> self(this);
    Singleton<NetManage>::getInstance()->sendMessagefunc(
        "user/toucai.lua",
        {{"userID", std::to_string(user()->getuserID())}, {"mubiaoID", std::to_string(m_friendId)},
         {"toucaijieguo", std::to_string(m_outcome)}},
        [self](NetState state, const std::string& body) { self->HttpResponseJieGuo(state, body); }, true);
    // Counted before the answer, and kept whatever it says.
    --m_stealsLeft;
    m_toucaimiao = user()->getNow();
    // Turns away another tap while the request is still under way, and makes the next tick call
    // showCooldown, which swaps the ready picture for the countdown.
    m_ready = false;
}

// Shows the popup only for an accepted steal; on any other answer the screen stays as touCai left
// it.
void ShengJi::HttpResponseJieGuo(NetState state, const std::string& body) {
    rapidjson::Document doc;
    const rapidjson::Value* result = accepted(state, doc, body);
    if (!result) return;
    GameTools::coordinates(find(find(m_root, "Panel_wjxx"), "Button_qd"));
    TouCaiJieSuan* popup = TouCaiJieSuan::create();
    if (!popup) return;
    // Filled before it is added, so the right panel is already chosen when onEnter plays the
    // opening. The result belongs to the local document, so it has to be read during this call and
    // not kept.
    popup->initLayer(m_friendId, m_outcome, *result);
    addChild(popup);
}
