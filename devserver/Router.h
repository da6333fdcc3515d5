// Dispatching the game's requests: each path under the base "zrelease/" has one handler that
// takes the decoded form fields and returns the JSON answer. A Refusal thrown by a handler
// becomes {"result":{"status":0,"message":...}}. Requests are handled on several threads at
// once; those of one account take turns (a lock per account, taken after the token check), so a
// handler's read-check-write on its own account's state sees no other request of that account in
// between. A change to another account's state needs a Transaction.
//
// Every path but the logins, the registration, the time request, the announcement and the
// payment side's report (checked by the payment side's secret) needs the "token" of the
// account's latest login. The router checks it before the handler runs: a request whose token
// is missing or unknown, or whose acting-account field names another account, is refused and
// reaches no handler. Handlers read the checked account through Form::accountId().
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace httplib {
class Server;
}

namespace devserver {

class Form;

// The path prefix every request of the game starts with.
inline constexpr std::string_view kBasePath = "/zrelease/";
// The largest request body taken; the largest the game sends is the upload, a few kilobytes.
inline constexpr std::size_t kMaxRequestBytes = 256 * 1024;
// The field that names the account a request acts for, unless its path says otherwise.
inline constexpr std::string_view kActorField = "userID";

class Router {
public:
    using Handler = std::function<std::string(const Form&)>;
    // The account a login token belongs to, if any.
    using Authenticator = std::function<std::optional<std::int64_t>(std::string_view token)>;

    struct Reply {
        int httpStatus = 200;
        std::string body;
    };

    // Token checks go to authenticate.
    explicit Router(Authenticator authenticate);

    // Registers the handler of a path relative to the base, e.g. "user/data.lua"; actorField is
    // the field that names the sending account (when the request holds it, it must be the
    // token's account).
    void add(std::string path, Handler handler, std::string actorField = std::string(kActorField));
    // Answers one request: the path relative to the base and the raw body.
    Reply handle(const std::string& path, std::string_view body);
    // Routes the server's POST requests under the base path to handle().
    void mount(httplib::Server& server);
    // The registered paths, in order.
    std::vector<std::string> paths() const;

    // True for the paths answered without a token: the logins, the registration, the time
    // request, the announcement and the payment side's report.
    static bool isOpen(std::string_view path);

private:
    struct Route {
        Handler handler;
        std::string actorField;
    };

    // Checks the token of a request on a closed path and marks the form with its account;
    // throws Refusal otherwise.
    void authenticate(const Route& route, Form& form) const;

    // The lock that requests of an account take (accounts share a few locks).
    std::mutex& accountLock(std::int64_t account);

    static constexpr std::size_t kAccountLocks = 64;

    Authenticator m_authenticate;
    std::map<std::string, Route, std::less<>> m_routes;
    std::array<std::mutex, kAccountLocks> m_accountLocks;
};

}  // namespace devserver
