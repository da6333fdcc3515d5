#include "devserver/Router.h"

#include <httplib.h>

#include <iostream>

#include "devserver/Answer.h"
#include "devserver/Form.h"

namespace devserver {
namespace {

constexpr const char* kJsonType = "application/json; charset=utf-8";

}  // namespace

void Router::add(std::string path, Handler handler) { m_handlers[std::move(path)] = std::move(handler); }

Router::Reply Router::handle(const std::string& path, std::string_view body) {
    const auto it = m_handlers.find(path);
    if (it == m_handlers.end()) return {404, Answer::refusal("unknown request").toJson()};
    const std::lock_guard lock(m_mutex);
    try {
        return {200, it->second(Form::parse(body))};
    } catch (const Refusal& refusal) {
        return {200, Answer::refusal(refusal.what()).toJson()};
    } catch (const std::exception& error) {
        std::cerr << "devserver: " << path << ": " << error.what() << std::endl;
        return {500, Answer::refusal("server error").toJson()};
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
            response.set_content(Answer::refusal("request too large").toJson(), kJsonType);
            return;
        }
        const Reply reply = handle(request.matches[1].str(), body);
        response.status = reply.httpStatus;
        response.set_content(reply.body, kJsonType);
    });
}

}  // namespace devserver
