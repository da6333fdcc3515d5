/*
 * Builds form bodies and posts them, with every send method ending in post. The sendMessageUser
 * forms put the account id first and go through sendMessagefunc, whose answers pass through
 * complete; sendMessage and sendUrl hand over the raw response instead. Paths under the base
 * address get their body from bodyFor, which decides whether the token is added, while sendUrl
 * sends its body untouched.
 */
#include "game/shell/NetManage.h"

#include "engine/base/Log.h"
#include "engine/services/HttpClient.h"
#include "engine/services/PercentEncoding.h"
#include "engine/services/Settings.h"
#include "game/shell/NoticeHub.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

std::string NetManage::baseUrl() { return engine::Settings::get().server + "zrelease/"; }

std::string NetManage::formBody(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Once a field is written the body holds at least "=", so only the first goes without "&":
        // {a, 1}, {b, x&y} gives "a=1&b=x%26y". Names are written unencoded and must already be
        // form-safe.
        if (!body.empty()) body += '&';
        body += name;
        body += '=';
        body += engine::percentEncode(value);
    }
    return body;
}

bool NetManage::isAccountPath(const std::string& path) {
    return path == "user/user_login.lua" || path == "user/youkedenglu.lua" || path == "user/register.lua" ||
           path.starts_with("anysdk/login_");
}

std::string NetManage::bodyFor(const std::string& path, const FormFields& fields) {
    const std::string& token = Singleton<UserData>::getInstance()->getToken();
    if (token.empty() || isAccountPath(path)) return formBody(fields);
    // The caller's fields are const, so the token is appended to a copy.
    FormFields withToken = fields;
    withToken.emplace_back("token", token);
    return formBody(withToken);
}

FormFields NetManage::userFields(const FormFields& params) {
    FormFields fields{{"userID", std::to_string(Singleton<UserData>::getInstance()->getuserID())}};
    fields.insert(fields.end(), params.begin(), params.end());
    return fields;
}

void NetManage::post(const std::string& url, const std::string& body, bool overlay, engine::HttpCallback done) {
    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->setConnectTimeout(kConnectTimeout);
    client->post({url, body, ""}, std::move(done));
    if (overlay) {
        if (NoticeHub* hub = NoticeHub::current()) hub->toDengDai();
    }
}

void NetManage::complete(const std::string& path, const engine::HttpResponse& response, const Callback& callback) {
    if (NoticeHub* hub = NoticeHub::current()) hub->remove_dengdai();
    engine::Log::info("response code: ", response.responseCode);
    if (!response.succeeded) {
        engine::Log::info("response failed ", path);
        engine::Log::info("error buffer: ", response.errorBuffer);
    }
    // The overlay is already gone here, so a request without a callback still clears it.
    if (!callback) return;
    if (response.succeeded) {
        callback(NetState::Success, response.body);
    } else {
        // A failed request passes an empty text, never a partial body; callers must check the
        // state before parsing.
        callback(NetState::Failed, std::string());
    }
}

void NetManage::sendMessage(const std::string& path, const FormFields& body, RawCallback callback) {
    // While getIsDengLu() is false the request is dropped silently: no overlay appears and the
    // callback never runs, so callers must not wait for it.
    if (!Singleton<UserData>::getInstance()->getIsDengLu()) return;
    post(baseUrl() + path, bodyFor(path, body), true, [callback = std::move(callback)](const engine::HttpResponse& r) {
        if (callback) callback(r);
    });
}

void NetManage::sendMessagefunc(const std::string& path, const FormFields& body, Callback callback, bool overlay) {
    if (!Singleton<UserData>::getInstance()->getIsDengLu()) return;
    // The answer comes after this call may have returned, so path and callback are held by value
    // in the lambda.
    post(baseUrl() + path, bodyFor(path, body), overlay,
         [path, callback = std::move(callback)](const engine::HttpResponse& r) { complete(path, r, callback); });
}

void NetManage::sendMessagefunc(const std::string& path, Callback callback) {
    sendMessagefunc(path, {}, std::move(callback), true);
}

void NetManage::sendMessageUser(const std::string& path, Callback callback) {
    sendMessagefunc(path, userFields({}), std::move(callback), true);
}

void NetManage::sendMessageUser(const std::string& path, const FormFields& params, Callback callback) {
    sendMessagefunc(path, userFields(params), std::move(callback), true);
}

// Unlike the path-based sends, this does not check getIsDengLu().
void NetManage::sendUrl(const std::string& url, const std::string& body, RawCallback callback) {
    post(url, body, true, [callback = std::move(callback)](const engine::HttpResponse& r) {
        if (callback) callback(r);
    });
}
