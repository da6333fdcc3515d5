/*
 * Sends the account requests and turns login answers into changes of the player model. The three
 * send methods go through post, which hands the response back together with its path; the caller
 * then reads it with open or, for a login, with readLogin, which calls open itself. readLogin
 * stores the account and the token before it starts the data load, so the order of its steps
 * matters.
 */
#include "game/social/DengLuNet.h"

#include "engine/base/Log.h"
#include "engine/services/HttpClient.h"
#include "game/shell/JsonReader.h"
#include "game/shell/NetManage.h"
#include "game/shell/NoticeHub.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/social/StoredPassword.h"

namespace {

UserData& user() { return *Singleton<UserData>::getInstance(); }

// The path is copied into the lambda, so the handler still gets it when the caller's string is
// gone by the time the answer arrives. An empty handler is allowed.
void post(const std::string& path, const FormFields& fields, DengLuNet::Handler handler) {
    Singleton<NetManage>::getInstance()->sendMessage(
        path, fields, [path, handler = std::move(handler)](const engine::HttpResponse& response) {
            if (handler) handler(response, path);
        });
}

std::string uuidText() { return std::to_string(user().getuuid()); }

// The load flag of a login answer for the user id held before it.
bool loadFlag(const rapidjson::Value& result, bool sameUser, bool* oldData) {
    // A set oldData is used up by one login: it forces false once and is cleared, before the user
    // id or "newdata" is looked at.
    if (oldData && *oldData) {
        *oldData = false;
        return false;
    }
    if (!sameUser) return true;
    const rapidjson::Value* newdata = json::member(result, "newdata");
    // For the same user a missing "newdata" counts as true, while false, or a value that is not a
    // JSON boolean such as 1, gives false.
    return !newdata || newdata->IsTrue();
}

}  // namespace

void DengLuNet::sendLogin(const std::string& username, const std::string& password, Handler handler) {
    post("user/user_login.lua", {{"username", username}, {"password", password}, {"uuid", uuidText()}},
         std::move(handler));
}

void DengLuNet::sendGuestLogin(Handler handler) { post("user/youkedenglu.lua", {{"uuid", uuidText()}}, std::move(handler)); }

void DengLuNet::sendRegister(const std::string& username, const std::string& password, const std::string& mail,
                             Handler handler) {
    post("user/register.lua", {{"username", username}, {"password", password}, {"mail", mail}}, std::move(handler));
}

// Null comes in two kinds: with failed true the request did not succeed, with failed false the
// body held no usable result. The returned value lives in doc, so doc must outlive its use.
const rapidjson::Value* DengLuNet::open(rapidjson::Document& doc, const engine::HttpResponse& response,
                                        const std::string& path, bool& failed) {
    if (NoticeHub* hub = NoticeHub::current()) hub->remove_dengdai();
    engine::Log::info("response code: ", response.responseCode);
    failed = !response.succeeded;
    if (failed) {
        engine::Log::info("response failed ", path);
        engine::Log::info("error buffer: ", response.errorBuffer);
        screenkit::say("lianjiechaoshi");
        return nullptr;
    }
    return json::resultObject(doc, response.body);
}

DengLuNet::Outcome DengLuNet::readLogin(const engine::HttpResponse& response, const std::string& path, bool* oldData) {
    rapidjson::Document doc;
    bool failed = false;
    const rapidjson::Value* result = open(doc, response, path, failed);
    if (failed) return Outcome::Failed;
    if (!result) return Outcome::Ignored;
    const std::optional<int> status = json::getInt(*result, "status");
    if (status == 0) {
        if (const auto message = json::getString(*result, "message")) screenkit::bubble(*message);
        return Outcome::Refused;
    }
    if (status == 2) return Outcome::UnknownAccount;
    if (status != 1) return Outcome::Ignored;

    // A success without the account is not a login: nothing is stored or loaded.
    const rapidjson::Value* userData = json::object(*result, "userData");
    const std::optional<int> userID = userData ? json::getInt(*userData, "userID") : std::nullopt;
    if (!userID) {
        engine::Log::warn("login answer without the account's user id: ignored");
        return Outcome::Ignored;
    }
    UserData& model = user();
    model.setRegistered();
    // Compared before setUserID overwrites the held id; afterwards the two would match on every
    // login.
    const bool sameUser = model.getuserID() == *userID;
    model.setUserID(*userID);
    if (const auto username = json::getString(*userData, "username")) model.setLoginName(*username);
    if (const auto password = json::getString(*userData, "password")) StoredPassword::save(*password);
    model.setIsDengLu(true);
    // The token first: the data load that follows carries it.
    if (const auto token = json::getString(*result, "token")) model.setToken(*token);
    model.loadNetData(loadFlag(*result, sameUser, oldData));
    // Starting from the held time keeps it when the answer has no "time".
    int loginTime = model.getDengLuTime();
    json::readTruncatedInt(*userData, "time", loginTime);
    model.setDengLuTime(loginTime);
    return Outcome::LoggedIn;
}
