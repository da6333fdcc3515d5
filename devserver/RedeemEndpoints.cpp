#include "devserver/Endpoints.h"
#include "devserver/Form.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"

namespace devserver {
namespace {

constexpr std::size_t kMaxCodeBytes = 64;

}  // namespace

void addRedeemEndpoints(Router& router, const ServerContext& context) {
    // This server issues no redeem codes (and keeps no mail to deliver their goods), so every
    // well-formed code is refused with a message the game shows.
    router.add("user/duihuanma.lua", [&context](const Form& form) -> std::string {
        context.account(form);
        if (form.text("duihuama", kMaxCodeBytes).empty()) throw Refusal("请输入兑换码");
        throw Refusal("兑换码无效");
    });
}

}  // namespace devserver
