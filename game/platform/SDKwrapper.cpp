/*
 * Turns channel login results into account logins on the game server and keeps a locked copy of
 * the account name and token for other threads. A result passes from wrapperlogin through queue,
 * runNext and dispatch to its channel's login method. Those methods send the server request
 * directly, except uc, which has its ticket checked first and posts from onUcTicket. Server
 * answers end in toTitle. Only wrapperlogin and the two published getters may be called off the
 * game thread, because the queue and its counter have no lock.
 */
#include "game/platform/SDKwrapper.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/services/HttpClient.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/Settings.h"
#include "game/shell/GameTools.h"
#include "game/shell/JsonReader.h"
#include "game/shell/LaunchHub.h"
#include "game/shell/NoticeHub.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/VersionManager.h"

namespace {

UserData& user() { return *Singleton<UserData>::getInstance(); }

std::string uuidText() { return std::to_string(user().getuuid()); }

engine::Scheduler& scheduler() { return *engine::Director::getInstance()->getScheduler(); }

// Hands a channel login's answer to the title screen on the hub (dropped without one).
void toTitle(const engine::HttpResponse& response, const std::string& path) {
    // The hub is the one current when the answer arrives, not the one that was up when the request
    // went out.
    if (LaunchHub* hub = LaunchHub::current()) hub->titleLoginAnswer(response, path);
}

}  // namespace

SDKwrapper* SDKwrapper::getInstance() { return Singleton<SDKwrapper>::getInstance(); }

// The direct call fills the copy before the first frame; the job with interval 0 then repeats it
// every frame. The job is registered with this as its target, which is how the destructor finds
// it.
void SDKwrapper::init() {
    publish();
    scheduler().schedule([this](float) { publish(); }, this, 0, engine::REPEAT_FOREVER, 0, false, "publish");
}

void SDKwrapper::publish() {
    const std::string& token = user().getToken();
    // m_published lets the first call through even when there is no token yet: an empty token
    // would equal the initial m_publishedFor, and a stored account name would not be copied.
    if (m_published && token == m_publishedFor) return;
    // The account name is stored with each login, before its token: it is read again only when
    // the token changed, so a frame reads nothing from the store.
    std::string userId = user().getLoginName();
    m_published = true;
    m_publishedFor = token;
    // Locked only after the store has been read, so a Java thread waits for two assignments at
    // most, not for the store.
    const std::lock_guard lock(m_publishMutex);
    m_token = token;
    m_userId = std::move(userId);
}

std::string SDKwrapper::publishedUserId() const {
    // The returned copy is made while the lock is held; a reference would be read after its
    // release.
    const std::lock_guard lock(m_publishMutex);
    return m_userId;
}

std::string SDKwrapper::publishedToken() const {
    const std::lock_guard lock(m_publishMutex);
    return m_token;
}

void SDKwrapper::wrapperlogin(int code, const std::string& a, const std::string& b) {
    // The texts are captured by value, since the job runs after the caller's strings may have
    // gone.
    engine::JavaBridge::postFromJava([code, a, b] { getInstance()->queue(code, a, b); });
}

// The scheduled jobs hold this, so they must be removed before the object goes.
SDKwrapper::~SDKwrapper() { scheduler().unscheduleAllForTarget(this); }

void SDKwrapper::queue(int code, const std::string& a, const std::string& b) {
    // On this channel the code is not examined, and neither the queue nor the delay applies.
    if (VersionManager::ChannelName == "xianzai") {
        xianzai_login(a, b);
        return;
    }
    // Each result has its own job; the jobs take the queue in order, so two results within the
    // delay are both acted on, oldest first.
    m_pending.push_back({code, a, b});
    // Repeat 0 makes the job run once, and the growing number gives each job its own key. Results
    // arriving at 0.00 s and 0.05 s become "wrapperlogin1" and "wrapperlogin2", due at about 0.10
    // s and 0.15 s, and each job takes whatever is then at the front.
    scheduler().schedule([this](float) { runNext(); }, this, 0, 0, kDelay, false,
                         "wrapperlogin" + std::to_string(++m_sequence));
}

void SDKwrapper::runNext() {
    if (m_pending.empty()) return;
    // Taken out of the queue before dispatch, so the queue is already in order whatever the login
    // sets off.
    const Result result = std::move(m_pending.front());
    m_pending.pop_front();
    dispatch(result.code, result.a, result.b);
}

void SDKwrapper::dispatch(int code, const std::string& a, const std::string& b) {
    // A failure shows a message and ends here; no request reaches the server. A success on a
    // channel not listed below does nothing.
    if (code != 0) {
        screenkit::say("lianjiechaoshi");
        return;
    }
    const std::string& channel = VersionManager::ChannelName;
    if (channel == "uc") {
        uc_login(a, b);
    } else if (channel == "kupai") {
        kupai_login(a);
    } else if (channel == "huawei") {
        huawei_login(a, b);
    } else if (channel == "oppo") {
        oppo_login(a, b);
    } else if (channel == "16wifi") {
        wifi_login(a);
    } else if (channel == "yijie") {
        yijie_login(b);
    } else if (channel == "xianzai") {
        // queue sends this channel's results off earlier, so this branch serves direct calls of
        // dispatch.
        xianzai_login(a, b);
    } else if (channel == "vivo") {
        vivo_login(a, b);
    }
}

void SDKwrapper::postLogin(const std::string& path, const FormFields& fields) {
    // path is copied into the callback because the answer comes later, and it tells the title
    // screen which login is being answered.
    Singleton<NetManage>::getInstance()->sendMessage(
        path, fields, [path](const engine::HttpResponse& response) { toTitle(response, path); });
}

void SDKwrapper::kupai_login(const std::string& ticket) {
    postLogin("anysdk/login_kupai.lua", {{"sid", ticket}, {"uuid", uuidText()}});
}

void SDKwrapper::huawei_login(const std::string& name, const std::string& time) {
    postLogin("anysdk/login_huawei2.lua", {{"username", name}, {"uuid", uuidText()}, {"time", time}});
}

void SDKwrapper::oppo_login(const std::string& ticket, const std::string& token) {
    postLogin("anysdk/login_oppo.lua", {{"sid", ticket}, {"uuid", uuidText()}, {"token", token}});
}

void SDKwrapper::wifi_login(const std::string& ticket) {
    postLogin("anysdk/login_16wifi.lua", {{"sid", ticket}, {"uuid", uuidText()}});
}

void SDKwrapper::yijie_login(const std::string& parameters) {
    // The channel SDK hands its parameters ready-encoded: they go out as given.
    const std::string path = "anysdk/login_yijie.lua";
    // sendUrl takes finished text where sendMessage takes fields. Parameters "a=1" with uuid 7 go
    // out as "a=1&uuid=7", so the uuid is the only part added here.
    Singleton<NetManage>::getInstance()->sendUrl(
        NetManage::baseUrl() + path, parameters + "&uuid=" + uuidText(),
        [path](const engine::HttpResponse& response) { toTitle(response, path); });
}

void SDKwrapper::xianzai_login(const std::string& code, const std::string& token) {
    // The channel's token is a credential: the log says only that the login goes out.
    engine::Log::info("xianzai_login");
    postLogin("anysdk/login_xianzai.lua", {{"code", code}, {"token", token}, {"uuid", uuidText()}});
}

void SDKwrapper::vivo_login(const std::string& ticket, const std::string& token) {
    postLogin("anysdk/login_vivo.lua", {{"sid", ticket}, {"token", token}, {"uuid", uuidText()}});
}

// The sign is the MD5 of "sid=", the ticket and the key joined without separators, so the ticket
// signed must be the one sent under data. Ticket "T" at time 100 with game id 5 gives
// {"id":100,"sign":"...","game":{"gameId":5},"data":{"sid":"T"}}.
std::string SDKwrapper::ucTicketBody(const std::string& ticket, int now) {
    const engine::UcSettings& uc = engine::Settings::get().uc;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    out.StartObject();
    out.Key("id");
    out.Int(now);
    out.Key("sign");
    const std::string sign = GameTools::getMD5("sid=" + ticket + uc.apiKey);
    out.String(sign.c_str(), static_cast<rapidjson::SizeType>(sign.size()));
    out.Key("game");
    out.StartObject();
    out.Key("gameId");
    out.Int(uc.gameId);
    out.EndObject();
    out.Key("data");
    out.StartObject();
    out.Key("sid");
    out.String(ticket.c_str(), static_cast<rapidjson::SizeType>(ticket.size()));
    out.EndObject();
    out.EndObject();
    return buffer.GetString();
}

// Every failure gives empty text: unreadable JSON, no state, a code other than 1, or no account
// id. {"state":{"code":1},"data":{"accountId":"A7"}} gives "A7"; the same answer with code 2 gives
// "".
std::string SDKwrapper::ucAccountId(const std::string& body) {
    rapidjson::Document doc;
    if (!json::parse(body, doc) || !doc.IsObject()) return "";
    const rapidjson::Value* state = json::object(doc, "state");
    if (!state || json::getInt(*state, "code") != 1) return "";
    const rapidjson::Value* data = json::object(doc, "data");
    return data ? json::getString(*data, "accountId").value_or("") : "";
}

// The first of two requests: the ticket goes to checkUrl, the second text of the login result, and
// the account login follows only from onUcTicket.
void SDKwrapper::uc_login(const std::string& ticket, const std::string& checkUrl) {
    Singleton<NetManage>::getInstance()->sendUrl(checkUrl, ucTicketBody(ticket, GameTools::secondNow()),
                                                 [this](const engine::HttpResponse& r) { onUcTicket(r); });
}

void SDKwrapper::onUcTicket(const engine::HttpResponse& response) {
    // Done before the early returns, so it also happens when the check failed.
    if (NoticeHub* hub = NoticeHub::current()) hub->remove_dengdai();
    engine::Log::info("response code: ", response.responseCode);
    if (!response.succeeded) {
        engine::Log::info("response failed uc ticket check");
        engine::Log::info("error buffer: ", response.errorBuffer);
        return;
    }
    const std::string accountId = ucAccountId(response.body);
    if (accountId.empty()) return;
    // Stored before the login is posted: publish rereads the name only when the token changes, so
    // the name has to be in place before an answer can bring a new token.
    user().setLoginName(accountId);
    postLogin("anysdk/login_uc.lua",
              {{"username", accountId}, {"password", engine::Settings::get().uc.password}, {"uuid", uuidText()}});
}
