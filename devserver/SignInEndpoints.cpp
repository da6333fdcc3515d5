// "user/qiandao.lua": the monthly sign-in of an account on the server's current day: the state,
// or a sign of today, which counts one more day signed this month (once a day).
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

struct Month {
    int year = 0;
    int month = 0;  // 1 to 12
    // A number naming the calendar month.
    std::int64_t key() const { return static_cast<std::int64_t>(year) * 100 + month; }
};

// The local calendar month of t.
Month localMonth(std::int64_t t) {
    const std::time_t seconds = static_cast<std::time_t>(t);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1};
}

std::string signIn(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    const std::int64_t request = form.integer("qiandao_id", kAskState, kSignToday);
    const Month month = localMonth(context.now());
    const std::int64_t day = context.today();
    if (request == kSignToday && !context.signIns.sign(account.id, month.key(), day)) throw Refusal("今天已经签到过了");
    const SignInState state = context.signIns.state(account.id, month.key(), day);
    Answer answer = Answer::success();
    answer.result().setInt("qiandaocishu", state.signedDays).setInt("shifouqiandao", state.signedToday ? 1 : 0);
    answer.result().object("time_data").setInt("month", month.month);
    return answer.toJson();
}

}  // namespace

void addSignInEndpoints(Router& router, const ServerContext& context) {
    router.add("user/qiandao.lua", [&context](const Form& form) { return signIn(context, form); });
}

}  // namespace devserver
