// Dispatching the game's requests: each path under the base "zrelease/" has one handler that
// takes the decoded form fields and returns the JSON answer. A Refusal thrown by a handler
// becomes {"result":{"status":0,"message":...}}; requests are handled one at a time.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace devserver {

class Form;

// The path prefix every request of the game starts with.
inline constexpr std::string_view kBasePath = "/zrelease/";
// The largest request body taken; the largest the game sends is the upload, a few kilobytes.
inline constexpr std::size_t kMaxRequestBytes = 256 * 1024;

class Router {
public:
    using Handler = std::function<std::string(const Form&)>;

    struct Reply {
        int httpStatus = 200;
        std::string body;
    };

    // Registers the handler of a path relative to the base, e.g. "user/data.lua".
    void add(std::string path, Handler handler);
    // Answers one request: the path relative to the base and the raw body.
    Reply handle(const std::string& path, std::string_view body);
    // Routes the server's POST requests under the base path to handle().
    void mount(httplib::Server& server);

private:
    std::map<std::string, Handler, std::less<>> m_handlers;
    std::mutex m_mutex;
};

}  // namespace devserver
