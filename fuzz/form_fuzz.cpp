// Feeds arbitrary request bodies to the local server's form reader, through the router as a
// request arrives (token check, acting account, the handler's typed reads), and checks that
// every value the reader hands out keeps the promises of its reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/Form.h"
#include "devserver/Router.h"
#include "fuzz/Seeds.h"

namespace {

using devserver::Form;

constexpr std::int64_t kAccount = 7;
constexpr std::size_t kMaxText = 16;

// The names the game's requests use, besides a few that are not.
constexpr const char* kNames[] = {"userID", "uuid", "token", "data", "username", "password", "my_id", "id", "a", ""};

// A read that hands out a value breaking its promise is a fault: stop the run there.
void check(bool holds) {
    if (!holds) std::abort();
}

// Whether a handler ran for the input: the router accepted its form and token.
bool handled = false;

// Every typed read of every known name, each refusing or keeping its promise.
std::string readAll(const Form& form) {
    handled = true;
    for (const char* name : kNames) {
        const bool present = form.has(name);
        try {
            const std::string text = form.text(name, kMaxText);
            check(present && text.size() <= kMaxText);
            for (const unsigned char c : text) check(c >= 0x20 && c != 0x7F);
        } catch (const devserver::Refusal&) {
        }
        try {
            const std::int64_t n = form.integer(name, -1000, 1000);
            check(present && n >= -1000 && n <= 1000);
        } catch (const devserver::Refusal&) {
        }
    }
    check(form.accountId() == kAccount);
    return R"({"result":{"status":1}})";
}

devserver::Router& router() {
    static devserver::Router r([](std::string_view token) -> std::optional<std::int64_t> {
        if (token == "t7") return kAccount;
        return std::nullopt;
    });
    static const bool routes = [] {
        r.add("user/data.lua", readAll);
        r.add("user/wanjiaData.lua", readAll, "my_id");
        return true;
    }();
    (void)routes;
    return r;
}

bool readForm(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    handled = false;
    for (const char* path : {"user/data.lua", "user/wanjiaData.lua"}) {
        const devserver::Router::Reply reply = router().handle(path, body);
        check(reply.httpStatus == 200 && !reply.body.empty());
    }
    if (const auto decoded = devserver::percentDecode(body)) check(decoded->size() <= body.size());
    return handled;
}

}  // namespace

HUOGUO_FUZZ_TARGET("form", readForm)
