#include <string>
#include <string_view>

#include "devserver/Endpoints.h"
#include "devserver/Form.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"

namespace devserver {
namespace {

constexpr std::size_t kMaxChannelField = 128;

// A channel login: the field naming the channel's user, and the further fields the request must
// carry. The stand-in trusts the channel's ticket; a real server would check it with the channel.
struct ChannelLogin {
    const char* path;
    const char* channel;
    const char* userField;
    std::initializer_list<const char*> required;
};

const ChannelLogin kLogins[] = {
    {"anysdk/login_uc.lua", "uc", "username", {"password"}},
    {"anysdk/login_kupai.lua", "kupai", "sid", {}},
    {"anysdk/login_huawei2.lua", "huawei", "username", {"time"}},
    {"anysdk/login_oppo.lua", "oppo", "sid", {"token"}},
    {"anysdk/login_16wifi.lua", "16wifi", "sid", {}},
    // The channel SDK's ready-made parameters name its user "uin".
    {"anysdk/login_yijie.lua", "yijie", "uin", {}},
    {"anysdk/login_xianzai.lua", "xianzai", "code", {"token"}},
    {"anysdk/login_vivo.lua", "vivo", "sid", {"token"}},
};

std::string channelLogin(const ServerContext& context, const ChannelLogin& login, const Form& form) {
    const std::string user = form.text(login.userField, kMaxChannelField);
    if (user.empty()) throw Refusal("渠道登录信息不完整");
    for (const char* field : login.required) {
        if (form.text(field, kMaxChannelField).empty()) throw Refusal("渠道登录信息不完整");
    }
    const std::int64_t uuid = form.integer("uuid", 0, kMaxId);
    const Account account = context.accounts.channelLogin(login.channel, user, uuid, context.now());
    return loginAnswer(context, account, "");
}

}  // namespace

void addChannelEndpoints(Router& router, const ServerContext& context) {
    for (const ChannelLogin& login : kLogins) {
        router.add(login.path, [&context, &login](const Form& form) { return channelLogin(context, login, form); });
    }
}

}  // namespace devserver
