/*
 * Turns HTTP posts into handler calls. mount() puts two gates before handle(): a post with neither
 * a length nor chunked encoding is answered before its body is read, and a body over the limit is
 * cut off while it arrives. handle() then finds the route, parses the form and, on a closed path,
 * checks the token and takes the account's lock before the handler runs. The route map has no
 * lock, so add() calls must be finished before the server starts serving.
 */
#include "devserver/Router.h"

#include <httplib.h>

#include <charconv>
#include <iostream>
#include <limits>

#include "devserver/Answer.h"
#include "devserver/Form.h"

namespace devserver {
namespace {

constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr std::size_t kMaxTokenBytes = 64;
constexpr std::string_view kTokenField = "token";
constexpr const char* kLoginAgain = "登录已失效，请重新登录";
constexpr const char* kOtherAccount = "不能替其他账号操作";

// The payment side's report carries the payment side's secret instead of a player's token.
constexpr std::string_view kOpenPaths[] = {"user/user_login.lua", "user/youkedenglu.lua", "user/register.lua",
                                           "time_60.lua", "user/gonggao.lua", "pay/dingdan.lua"};
// The channel logins: "anysdk/login_<channel>.lua".
constexpr std::string_view kChannelLoginPrefix = "anysdk/login_";
constexpr std::string_view kScriptSuffix = ".lua";

// The Content-Length of a request; 0 when it is missing or no number.
std::uint64_t declaredLength(const httplib::Request& request) {
    const std::string text = request.get_header_value("Content-Length");
    std::uint64_t length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    // from_chars leaves length at 0 on overflow; the maximum makes the size check in mount()
    // refuse the request instead of taking the length for missing.
    if (error == std::errc::result_out_of_range) return std::numeric_limits<std::uint64_t>::max();
    return error == std::errc() ? length : 0;
}

}  // namespace

Router::Router(Authenticator authenticate) : m_authenticate(std::move(authenticate)) {}

bool Router::isOpen(std::string_view path) {
    for (const std::string_view open : kOpenPaths) {
        if (path == open) return true;
    }
    // The size test asks for a channel name: "anysdk/login_.lua" is 17 bytes, just prefix plus
    // suffix, and stays closed. So does a name with a further slash.
    return path.starts_with(kChannelLoginPrefix) && path.ends_with(kScriptSuffix) &&
           path.size() > kChannelLoginPrefix.size() + kScriptSuffix.size() &&
           path.find('/', kChannelLoginPrefix.size()) == std::string_view::npos;
}

void Router::add(std::string path, Handler handler, std::string actorField) {
    // A path added twice keeps the last handler.
    m_routes[std::move(path)] = {std::move(handler), std::move(actorField)};
}

std::mutex& Router::accountLock(std::int64_t account) {
    // The cast keeps the index in range for a negative id. Accounts 1 and 65 share lock 1, so
    // taking a second account's lock while holding one could lock the same mutex twice.
    return m_accountLocks[static_cast<std::uint64_t>(account) % kAccountLocks];
}

std::vector<std::string> Router::paths() const {
    std::vector<std::string> out;
    out.reserve(m_routes.size());
    for (const auto& [path, route] : m_routes) out.push_back(path);
    return out;
}

void Router::authenticate(const Route& route, Form& form) const {
    const std::string field(kTokenField);
    if (!form.has(field)) throw Refusal(kLoginAgain);
    const auto account = m_authenticate(form.text(field, kMaxTokenBytes));
    if (!account) throw Refusal(kLoginAgain);
    // The full integer range leaves the decision to the comparison. A request without the field
    // passes on its token alone.
    if (form.has(route.actorField) &&
        form.integer(route.actorField, std::numeric_limits<std::int64_t>::min(),
                     std::numeric_limits<std::int64_t>::max()) != *account) {
        throw Refusal(kOtherAccount);
    }
    form.authenticate(*account);
}

Router::Reply Router::handle(const std::string& path, std::string_view body) {
    const auto it = m_routes.find(path);
    if (it == m_routes.end()) return {404, Answer::refusal("未知的请求").toJson()};
    try {
        Form form = Form::parse(body);
        // Handlers of open paths run with no account set by the router and no account lock held.
        if (isOpen(path)) return {200, it->second.handler(form)};
        authenticate(it->second, form);
        // The account is known only after authenticate(); the lock lasts until the handler has
        // returned.
        const std::lock_guard lock(accountLock(form.accountId()));
        return {200, it->second.handler(form)};
    } catch (const Refusal& refusal) {
        return {200, Answer::refusal(refusal.what()).toJson()};
    } catch (const std::exception& error) {
        // The error's text goes to the log, while the client gets a general message.
        std::cerr << "devserver: " << path << ": " << error.what() << std::endl;
        return {500, Answer::refusal("服务器错误").toJson()};
    }
}

void Router::mount(httplib::Server& server) {
    const std::string pattern = std::string(kBasePath) + "(.+)";
    // Before any body is read: without a length its end could only be told by a time-out.
    server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        if (request.method != "POST" || request.has_header("Content-Length") ||
            request.get_header_value("Transfer-Encoding") == "chunked") {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        response.status = 411;
        // The body stays unread, so the connection should not carry another request.
        response.set_header("Connection", "close");
        response.set_content(Answer::refusal("请求缺少 Content-Length").toJson(), kJsonType);
        return httplib::Server::HandlerResponse::Handled;
    });
    // Bodies are read through a content reader: the library's plain handlers refuse
    // form-encoded bodies over 8 KiB, and a full upload can be larger.
    server.Post(pattern, [this](const httplib::Request& request, httplib::Response& response,
                                const httplib::ContentReader& reader) {
        const auto answer = [&response](int status, const std::string& body) {
            response.status = status;
            response.set_content(body, kJsonType);
        };
        std::string body;
        // A declared length over the limit fails at the first chunk; the running sum below covers
        // chunked bodies, which declare none. 262144 bytes still pass, one more does not.
        bool tooLarge = declaredLength(request) > kMaxRequestBytes;
        const bool complete = reader([&body, &tooLarge](const char* data, std::size_t length) {
            tooLarge = tooLarge || body.size() + length > kMaxRequestBytes;
            if (tooLarge) return false;
            body.append(data, length);
            return true;
        });
        if (tooLarge) {
            answer(413, Answer::refusal("请求太大").toJson());
        } else if (!complete) {
            answer(400, Answer::refusal("请求体不完整").toJson());
        } else {
            // The capture is the path as add() takes it: "/zrelease/user/data.lua" gives
            // "user/data.lua".
            const Reply reply = handle(request.matches[1].str(), body);
            answer(reply.httpStatus, reply.body);
        }
    });
}

}  // namespace devserver
