// "user/qiandao.lua": the monthly sign-in state of an account on the server's current day. Signing
// is not open yet: every account has signed no day of the month.
#include <ctime>

#include "devserver/Answer.h"
#include "devserver/Endpoints.h"
#include "devserver/Form.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"

namespace devserver {
namespace {

constexpr std::int64_t kAskState = 1;
constexpr std::int64_t kSignToday = 2;

// The local calendar month (1 to 12) of t.
int localMonth(std::int64_t t) {
    const std::time_t seconds = static_cast<std::time_t>(t);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return parts.tm_mon + 1;
}

std::string signIn(const ServerContext& context, const Form& form) {
    context.account(form);
    if (form.integer("qiandao_id", kAskState, kSignToday) == kSignToday) throw Refusal("签到还没有开放");
    Answer answer = Answer::success();
    answer.result().setInt("qiandaocishu", 0).setInt("shifouqiandao", 0);
    answer.result().object("time_data").setInt("month", localMonth(context.now()));
    return answer.toJson();
}

}  // namespace

void addSignInEndpoints(Router& router, const ServerContext& context) {
    router.add("user/qiandao.lua", [&context](const Form& form) { return signIn(context, form); });
}

}  // namespace devserver
