// The player model's server copy: the time request, the data load and its answer.
#include <climits>
#include <optional>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/services/Clock.h"
#include "game/shell/JsonReader.h"
#include "game/shell/LaunchHub.h"
#include "game/shell/NetManage.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/UserKeys.h"
#include "game/shell/VersionManager.h"

using userkeys::key;
using userkeys::store;

namespace {

NetManage& net() { return *Singleton<NetManage>::getInstance(); }

int deviceTime() { return static_cast<int>(engine::Clock::getInstance()->seconds()); }

}  // namespace

void UserData::syncTime() {
    net().sendMessagefunc("time_60.lua", {}, [this](NetState s, const std::string& body) { HttpResponseTime(s, body); },
                          false);
}

void UserData::HttpResponseTime(NetState state, const std::string& body) {
    rapidjson::Document doc;
    const rapidjson::Value* result = state == NetState::Success ? json::resultArray(doc, body) : nullptr;
    // The server time and the four switches; the fifth is read only when the array has it.
    std::optional<int> values[5];
    bool answered = result && result->Size() >= 4;
    for (rapidjson::SizeType i = 0; answered && i < result->Size() && i < 5; ++i) {
        values[i] = json::asTruncatedInt((*result)[i]);
        if (i < 4 && !values[i]) answered = false;
    }
    if (answered) {
        m_clock.now = *values[0];
        m_switches.serverState = 2;
        m_switches.reviewState = *values[1];
        m_switches.channelState = *values[2];
        m_switches.weixinState = *values[3];
        if (values[4]) m_switches.xiaZaiState = *values[4];
    } else {
        m_switches.serverState = 1;
        m_clock.now = deviceTime();
    }
    // An answer to a request sent before the store was loaded must not touch stored values.
    if (!m_storeLoaded) return;
    if (LaunchHub* hub = LaunchHub::current()) hub->scheduleUpdateTime();
    initTili();
    updateDay();
}

void UserData::updateDay() {
    const int today = engine::Clock::getInstance()->toLocal(m_clock.now).dayOfYear;
    if (store().getInt("days", 0) == today) return;
    store().setInt("days", today);
    if (m_wallet.vip < 1) {
        setPurchasesLeft(kCoinPackItem, 3);
        setPurchasesLeft(kStaminaPackItem, 2);
    } else {
        const int extra = Singleton<SXmlManage>::getInstance()->createXml("xml/viplevel.xml").getIntFoyID(m_wallet.vip, "viptq_1", 0);
        setPurchasesLeft(kCoinPackItem, extra + 3);
        setPurchasesLeft(kStaminaPackItem, extra + 2);
    }
    m_market.choujiangCiShu = 30;
    store().setInt("choujiancishuxianzhi", 30);
    m_market.shuaxinCiShu = 50;
    store().setInt("shuaxincishuxianzhi", 50);
}

void UserData::loadNetData(bool isNew) {
    m_account.isNew = isNew;
    m_uploadRefused = false;
    // Changes made while the server was out of reach are merged into the data answer's values;
    // an upload still in flight (the one of a return to the title) is answered first.
    if (!isNew) restoreSnapshot();
    m_account.isLoaded = false;
    m_afterUpload = [this, isNew] { requestData(isNew); };
    if (!m_uploadInFlight) std::exchange(m_afterUpload, nullptr)();
}

void UserData::requestData(bool isNew) {
    // A returning account names this device, so the answer says which of its uploads it holds.
    const FormFields fields = isNew ? FormFields{} : FormFields{{"device", std::to_string(deviceId())}};
    net().sendMessageUser(isNew ? "user/newdata.lua" : "user/data.lua", fields,
                          [this](NetState s, const std::string& body) { HttpResponseData(s, body); });
    net().sendMessageUser("user/gengxinjiangli.lua", {{"ver", VersionManager::ClientVersionName}}, nullptr);
}

void UserData::HttpResponseData(NetState state, const std::string& body) {
    if (state != NetState::Success) return;
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    // An answer that is not the data (an error page served with code 200) is a failed load:
    // the device keeps its values and the model stays not loaded.
    if (!result) {
        engine::Log::warn("data load: the answer is not a data object");
        return;
    }
    // The changes the server has not acknowledged are merged into its values below. They are
    // counted from the last upload of this device that the server holds ("seq"), which may be
    // one whose answer was lost.
    const UploadValues deviceBefore = currentUploadValues();
    const UploadValues snapshotBefore = serverBasis(json::getInt(*result, "seq").value_or(0));
    const bool mine = m_tempUser != 0 && m_tempUser == m_account.userID;
    const bool pending = !m_account.isNew && mine && !buildUpload(deviceBefore, snapshotBefore).empty();
    forgetSent(INT_MAX);
    if (const rapidjson::Value* v = json::object(*result, "netdata")) readjsonNetData(*v);
    if (m_account.isNew) clearGameData();
    if (const rapidjson::Value* v = json::object(*result, "gamedata")) readjsonGameData(*v);
    if (const rapidjson::Value* v = json::object(*result, "cailiao")) readjsonCailiao(*v);
    if (const rapidjson::Value* v = json::object(*result, "daoju")) readjsonDaoju(*v);
    if (const rapidjson::Value* v = json::object(*result, "chuju")) readjsonChuju(*v);
    if (const rapidjson::Value* v = json::object(*result, "zhuangshi")) readjsonZhuangshi(*v);
    init_zhuangshiData();
    if (const rapidjson::Value* v = json::object(*result, "guanka_xing")) readjsonGuanXing(*v);
    if (const rapidjson::Value* v = json::object(*result, "zhuangyuan")) readjsonZhuangyuan(*v);
    if (const rapidjson::Value* v = json::object(*result, "shenmi")) readjsonShenmi(*v);
    if (onServerCopyLoaded) onServerCopyLoaded(*this);

    initTempData();
    const UploadValues server = m_temp;
    if (pending) keepSnapshot(unacknowledged(server, deviceBefore, snapshotBefore));
    m_serverRev = json::getInt(*result, "rev").value_or(0);
    m_taken.clear();
    // A new account's starting values exist only on the device: report all of them at once, or
    // a later install would load a server copy without them.
    if (m_account.isNew) clearTempData();
    const std::string stored = store().getString("Version", "");
    if (stored != VersionManager::ClientVersionCode) {
        if (stored == "12") clearTempData();
        store().setString("Version", VersionManager::ClientVersionCode);
    }
    if (pending) applyUploadValues(mergePending(server, deviceBefore, snapshotBefore));
    m_acceptedSeq = m_uploadSeq;
    updateData();
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { updateData(dt); }, this, 30.0f,
                                                               engine::REPEAT_FOREVER, 30.0f, false, "updateData");
    m_account.isLoaded = true;
}
