// The account requests of the title screen and the login panel ("user/user_login.lua",
// "user/youkedenglu.lua", "user/register.lua") and the reading of their answers, shared by both
// screens so that every login keeps the same account, token and login time.
#pragma once

#include <functional>
#include <string>

#include <rapidjson/document.h>

namespace engine {
struct HttpResponse;
}

class DengLuNet {
public:
    DengLuNet() = delete;

    // The handler of an account request: the client's response and the request's path.
    using Handler = std::function<void(const engine::HttpResponse& response, const std::string& path)>;

    // What a login answer came to.
    enum class Outcome {
        Ignored,         // not an answer this game reads, or a status it does not act on
        Failed,          // the request failed ("lianjiechaoshi" shown)
        Refused,         // status 0 (the server's message shown)
        LoggedIn,        // status 1 with the account: stored, and the data load sent
        UnknownAccount,  // status 2: the server does not know the account
    };

    // Posts "user/user_login.lua" with the account, the password as the server expects it and the
    // install number, with the waiting overlay.
    static void sendLogin(const std::string& username, const std::string& password, Handler handler);
    // Posts "user/youkedenglu.lua" with the install number (a guest login), with the overlay.
    static void sendGuestLogin(Handler handler);
    // Posts "user/register.lua" with the account, the password and the mail address.
    static void sendRegister(const std::string& username, const std::string& password, const std::string& mail,
                             Handler handler);

    // The part every account answer shares: removes the waiting overlay, logs the answer, shows
    // "lianjiechaoshi" for a failed request, then parses the body into doc. The answer's
    // "result" when it is an object holding "status", else null.
    static const rapidjson::Value* open(rapidjson::Document& doc, const engine::HttpResponse& response,
                                        const std::string& path, bool& failed);
    // Reads a login answer. Status 1 needs "userData" with an int "userID" (else the answer is
    // ignored); it stores "zhuce", the user id, "username" and the protected "password", marks
    // the model logged in, sends the data load, and keeps "token" and "userData"."time" when
    // they are there. The load flag is false when oldData is given and set (it is then
    // cleared), else whether "newdata" is true for the same user id, else true.
    static Outcome readLogin(const engine::HttpResponse& response, const std::string& path, bool* oldData);
};
