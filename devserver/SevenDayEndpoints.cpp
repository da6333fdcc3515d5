/*
 * Answers the seven-day reward request: 1 only asks for the state, 2 first claims the day's
 * reward, and both return the claim count and whether today is claimed.
 */
#include "devserver/Answer.h"
#include "devserver/Endpoints.h"
#include "devserver/Form.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"

namespace devserver {
namespace {

constexpr std::int64_t kAskState = 1;
constexpr std::int64_t kClaimToday = 2;

std::string sevenDay(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    const std::int64_t request = form.integer("qiandao_id", kAskState, kClaimToday);
    // Read once, so that the claim and the state below mean the same day even across midnight.
    const std::int64_t day = localDay(context.now());
    if (request == kClaimToday) {
        // Only claiming is tied to the new-player period; asking still works afterwards.
        if (!context.isNewPlayer(account)) throw Refusal("七天奖励已经结束");
        if (!context.sevenDays.claim(account.id, day)) throw Refusal("今天没有可领取的奖励");
    }
    // Read after the claim so that the answer includes it.
    const SevenDayState state = context.sevenDays.state(account.id, day);
    Answer answer = Answer::success();
    answer.result().setInt("qitiandenglucishu", state.claimed).setInt("shifouqiandao", state.claimedToday ? 1 : 0);
    return answer.toJson();
}

}  // namespace

void addSevenDayEndpoints(Router& router, const ServerContext& context) {
    router.add("user/qitiandenglu.lua", [&context](const Form& form) { return sevenDay(context, form); });
}

}  // namespace devserver
