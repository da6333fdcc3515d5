#include "devserver/Router.h"

#include <httplib.h>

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

constexpr std::string_view kOpenPaths[] = {"user/user_login.lua", "user/youkedenglu.lua", "user/register.lua",
                                           "time_60.lua"};
// The channel logins: "anysdk/login_<channel>.lua".
constexpr std::string_view kChannelLoginPrefix = "anysdk/login_";
constexpr std::string_view kScriptSuffix = ".lua";

}  // namespace

Router::Router(Authenticator authenticate) : m_authenticate(std::move(authenticate)) {}

bool Router::isOpen(std::string_view path) {
    for (const std::string_view open : kOpenPaths) {
        if (path == open) return true;
    }
    return path.starts_with(kChannelLoginPrefix) && path.ends_with(kScriptSuffix) &&
           path.size() > kChannelLoginPrefix.size() + kScriptSuffix.size() &&
           path.find('/', kChannelLoginPrefix.size()) == std::string_view::npos;
}

void Router::add(std::string path, Handler handler, std::string actorField) {
    m_routes[std::move(path)] = {std::move(handler), std::move(actorField)};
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
    const std::lock_guard lock(m_mutex);
    try {
        Form form = Form::parse(body);
        if (!isOpen(path)) authenticate(it->second, form);
        return {200, it->second.handler(form)};
    } catch (const Refusal& refusal) {
        return {200, Answer::refusal(refusal.what()).toJson()};
    } catch (const std::exception& error) {
        std::cerr << "devserver: " << path << ": " << error.what() << std::endl;
        return {500, Answer::refusal("服务器错误").toJson()};
    }
}

void Router::mount(httplib::Server& server) {
    const std::string pattern = std::string(kBasePath) + "(.+)";
    // Bodies are read through a content reader: the library's plain handlers refuse
    // form-encoded bodies over 8 KiB, and a full upload can be larger.
    server.Post(pattern, [this](const httplib::Request& request, httplib::Response& response,
                                const httplib::ContentReader& reader) {
        std::string body;
        const bool complete = reader([&body](const char* data, std::size_t length) {
            if (body.size() + length > kMaxRequestBytes) return false;
            body.append(data, length);
            return true;
        });
        if (!complete) {
            response.status = 413;
            response.set_content(Answer::refusal("请求太大").toJson(), kJsonType);
            return;
        }
        const Reply reply = handle(request.matches[1].str(), body);
        response.status = reply.httpStatus;
        response.set_content(reply.body, kJsonType);
    });
}

}  // namespace devserver
