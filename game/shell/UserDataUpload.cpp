// The 30-second upload of changed values with its snapshot, and the daily-recharge report.
// The snapshot holds what the server has accepted: it takes the values of an upload only when
// the server answers it with a status other than 0, so a failed or unanswered upload is sent
// again by the next tick; a value the server refuses by name is put back to the snapshot's (the
// server's value stands) and the rest is sent again. One upload is in flight at a time: one that
// falls due meanwhile follows the answer, so the server applies them in the order they were
// made. The snapshot is kept in the store with its account, so changes made while the server
// was out of reach are still reported after a restart.
#include <algorithm>
#include <climits>
#include <functional>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "game/shell/JsonReader.h"
#include "game/shell/LaunchHub.h"
#include "game/shell/NetManage.h"
#include "game/shell/NoticeHub.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/UserKeys.h"
#include "game/shell/Words.h"

using userkeys::key;

namespace {

constexpr const char* kUploadTimer = "updateData";
constexpr const char* kSnapshotKey = "servercopy";
constexpr const char* kSnapshotUserKey = "servercopy_user";
constexpr const char* kSentKey = "servercopy_sent";

engine::Scheduler& scheduler() { return *engine::Director::getInstance()->getScheduler(); }

template <std::size_t N, class Record, class Field>
void copyInto(std::array<int, N>& out, const std::vector<Record>& records, Field field) {
    for (std::size_t i = 0; i < N && i < records.size(); ++i) out[i] = records[i].*field;
}

}  // namespace

UploadValues UserData::currentUploadValues() {
    UploadValues v;
    copyInto(v.daoju, m_kitchen.daoJu, &daojuData::num);
    copyInto(v.chuju, m_kitchen.chuJu, &chujuData::level);
    copyInto(v.cailiao, m_kitchen.cailiao, &cailiaoData::num);
    v.guankaXing = m_levels.guanKaXing;
    for (const zhuangshiData& z : m_decorations.table) {
        v.zhuangshiTime.push_back(z.shengyuTime);
        v.zhuangshiState.push_back(z.huodeState);
    }
    v.vip = m_wallet.vip;
    v.tili = m_stamina.tili;
    v.level = m_levels.guanKaTh;
    v.jinbiStored = getJinBi();
    v.jinbi = m_wallet.jinBi;
    v.touxiang = m_account.userTouXiang;
    v.name = m_account.userName;
    v.allstars = getYiyouStarnum();
    v.zuanshiStored = getZuanShi();
    for (const ditubaoxiangData& chest : m_chests) {
        v.baoxiangId.push_back(chest.id);
        v.baoxiangState.push_back(chest.state);
    }
    v.zhuangbei = m_decorations.slots;
    return v;
}

void UserData::initTempData() { keepSnapshot(currentUploadValues()); }

void UserData::clearTempData() { keepSnapshot(clearedUploadValues(m_temp)); }

void UserData::keepSnapshot(const UploadValues& v) {
    // Another account's unanswered uploads say nothing of this one's server copy.
    if (m_tempUser != m_account.userID && !m_sent.empty()) forgetSent(INT_MAX);
    m_temp = v;
    m_tempUser = m_account.userID;
    userkeys::store().setString(kSnapshotKey, encodeSnapshot(m_temp));
    userkeys::store().setInt(kSnapshotUserKey, m_tempUser);
}

void UserData::restoreSnapshot() {
    if (m_tempUser == m_account.userID || m_account.userID == 0) return;
    if (userkeys::store().getInt(kSnapshotUserKey, 0) != m_account.userID) return;
    if (auto stored = decodeSnapshot(userkeys::store().getString(kSnapshotKey, ""))) {
        m_temp = std::move(*stored);
        m_tempUser = m_account.userID;
        m_sent = decodeSentUploads(userkeys::store().getString(kSentKey, ""));
    }
}

std::string UserData::pendingUpload() {
    if (m_tempUser == 0 || m_tempUser != m_account.userID) return {};
    return buildUpload(currentUploadValues(), m_temp);
}

void UserData::updateData(float /*ignored*/) {
    if (m_uploadInFlight) {
        m_uploadWanted = true;
        return;
    }
    UploadValues now = currentUploadValues();
    const std::string data = buildUpload(now, m_temp);
    if (data.empty()) return;
    const std::uint64_t seq = ++m_uploadSeq;
    const int number = numberUpload(now);
    m_uploadInFlight = true;
    Singleton<NetManage>::getInstance()->sendMessagefunc(
        "user/updatedata.lua",
        {{"userID", std::to_string(m_account.userID)},
         {"uuid", std::to_string(m_account.uuid)},
         {"data", data},
         {"rev", std::to_string(m_serverRev)},
         {"taken", takenChanges()},
         {"device", std::to_string(deviceId())},
         {"seq", std::to_string(number)}},
        [this, seq, number, sent = std::move(now)](NetState s, const std::string& body) {
            m_uploadInFlight = false;
            HttpResponseUpdate(s, body, seq, sent, number);
            uploadAnswered();
        },
        false);
}

void UserData::uploadThen(std::function<void()> next) {
    updateData();
    if (!m_uploadInFlight) {
        next();
        return;
    }
    m_afterUpload = [first = std::move(m_afterUpload), next = std::move(next)] {
        if (first) first();
        next();
    };
}

void UserData::uploadAnswered() {
    if (std::exchange(m_uploadWanted, false) && !m_uploadRefused) updateData();
    if (m_uploadInFlight) return;
    if (std::function<void()> next = std::exchange(m_afterUpload, nullptr)) next();
}

void UserData::HttpResponseUpdate(NetState state, const std::string& body, std::uint64_t seq,
                                  const UploadValues& sent, int number) {
    // Answers of uploads older than the snapshot (or than the last data load) change nothing.
    if (state != NetState::Success || seq <= m_acceptedSeq) return;
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    const std::optional<int> status = result ? json::getInt(*result, "status") : std::nullopt;
    if (!status) return;
    if (*status != 0) {
        // The values as sent, with the server's changes taken while the answer was awaited.
        const auto kept = std::find_if(m_sent.begin(), m_sent.end(), [number](const SentUpload& u) { return u.number == number; });
        const UploadValues accepted = kept != m_sent.end() ? kept->values : sent;  // a copy: keepSnapshot may forget m_sent
        keepSnapshot(accepted);
        forgetSent(number);
        m_acceptedSeq = seq;
        takeServerChanges(*result);
        if (const rapidjson::Value* mail = json::member(*result, "isemail")) m_switches.isEmail = mail->IsTrue();
        return;
    }
    const std::string message = json::getString(*result, "message").value_or("");
    if (dropRefusedChange(*result)) {
        // The rest of the upload goes again at once, without the change the server refused.
        m_uploadWanted = true;
        if (NoticeHub* hub = NoticeHub::current()) hub->qiPao(message);
        return;
    }
    m_uploadRefused = true;
    stopUpdateData();
    if (LaunchHub* hub = LaunchHub::current()) hub->toBegin();
    if (NoticeHub* hub = NoticeHub::current()) hub->qiPao(message);
}

bool UserData::dropRefusedChange(const JsonValue& result) {
    const rapidjson::Value* refused = json::object(result, "refused");
    const auto group = refused ? json::getString(*refused, "group") : std::nullopt;
    const auto name = refused ? json::getString(*refused, "key") : std::nullopt;
    if (!group || !name || m_tempUser == 0 || m_tempUser != m_account.userID) return false;
    const UploadValues now = currentUploadValues();
    UploadValues values = now;
    // A refusal of a value this device did not change drops nothing.
    if (!copyMember(values, m_temp, *group, *name) || buildUpload(values, now).empty()) return false;
    applyUploadValues(values);
    return true;
}

void UserData::stopUpdateData() {
    if (!isUpdateRunning()) return;
    if (!m_uploadRefused) updateData();
    scheduler().unschedule(kUploadTimer, this);
}

bool UserData::isUpdateRunning() const { return scheduler().isScheduled(kUploadTimer, this); }

void UserData::jinrichongzhi(int rmb) {
    Singleton<NetManage>::getInstance()->sendMessageUser(
        "caipu/meiripay2.lua", {{"rmb", std::to_string(rmb)}},
        [this](NetState s, const std::string& body) { HttpResponsechongzhi(s, body); });
}

void UserData::HttpResponsechongzhi(NetState state, const std::string& body) {
    if (state != NetState::Success) {
        if (NoticeHub* hub = NoticeHub::current()) {
            hub->qiPao(words::text("huoqushujushibai"));
        }
        return;
    }
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    if (!result) return;
    // The answer names the first three tiers; only tiers that exist are written.
    const int tiers = std::min(3, static_cast<int>(m_rewards.everydayPayTiers.size()));
    for (int i = 0; i < tiers; ++i) json::readInt(*result, key("paystate_", i + 1).c_str(), m_rewards.everydayPayTiers[i].state);
    json::readInt(*result, "everydayPay", m_rewards.everydayPay);
}
