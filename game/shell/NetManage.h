// The request service to the game server (one instance through Singleton<NetManage>, no state of
// its own): posts a form body to the server's base address plus a path with a 5-second connect
// time-out and no retry, shows the hub's waiting overlay while wanted, and calls the requester
// back on the game thread. The first request to complete removes the overlay. Once a login has
// given the player model a token, every request to the server's base address but the account
// requests carries it as one more field, "token", after the caller's fields.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/shell/NetState.h"

namespace engine {
struct HttpResponse;
}

// A request body as ordered name/value pairs; each value is percent-encoded when written.
using FormFields = std::vector<std::pair<std::string, std::string>>;

class NetManage {
public:
    // Called with the outcome and, for NetState::Success, the body text.
    using Callback = std::function<void(NetState, const std::string&)>;
    // Called with the client's response; the handler removes the overlay itself.
    using RawCallback = std::function<void(const engine::HttpResponse&)>;

    // Connect time-out of every request, in seconds.
    static constexpr double kConnectTimeout = 5.0;

    // The server's address from the settings followed by "zrelease/".
    static std::string baseUrl();
    // The fields written as name=value joined by "&", each value percent-encoded.
    static std::string formBody(const FormFields& fields);
    // True for the account requests, which make the token rather than carry it: the login, the
    // guest login, the registration and the channel logins ("anysdk/login_*.lua", some of which
    // send a channel's own "token").
    static bool isAccountPath(const std::string& path);

    // Posts the caller's body; the raw response goes to the callback.
    void sendMessage(const std::string& path, const FormFields& body, RawCallback callback);
    // Posts the body (none when empty), with the overlay when overlay is true.
    void sendMessagefunc(const std::string& path, const FormFields& body, Callback callback,
                         bool overlay);
    // Posts no body, with the overlay.
    void sendMessagefunc(const std::string& path, Callback callback);
    // Posts "userID=<account id>", with the overlay.
    void sendMessageUser(const std::string& path, Callback callback);
    // Posts "userID=<account id>" followed by the caller's fields, with the overlay.
    void sendMessageUser(const std::string& path, const FormFields& params, Callback callback);
    // Posts a body to a complete address instead of the base address, with the overlay.
    void sendUrl(const std::string& url, const std::string& body, RawCallback callback);

private:
    // Posts body to url; the completion goes to done on the game thread.
    static void post(const std::string& url, const std::string& body, bool overlay,
                     std::function<void(const engine::HttpResponse&)> done);
    // The user body: "userID=<id>" and the fields.
    static FormFields userFields(const FormFields& params);
    // The body of a request to path: the fields, then the login token unless path is an account
    // request or there is no token yet.
    static std::string bodyFor(const std::string& path, const FormFields& fields);
    // Hands the outcome of a completed request to callback, removing the overlay first.
    static void complete(const std::string& path, const engine::HttpResponse& response,
                         const Callback& callback);
};
