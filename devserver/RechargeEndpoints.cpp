#include "devserver/Answer.h"
#include "devserver/Endpoints.h"
#include "devserver/Form.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"

namespace devserver {
namespace {

constexpr std::int64_t kMaxRechargeYuan = 100000;

std::string dailyRecharge(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    const std::int64_t yuan = form.integer("rmb", 1, kMaxRechargeYuan);
    const DailyRecharge record = context.recharges.add(account.id, yuan, localDay(context.now()));
    Answer answer = Answer::success();
    addDailyRecharge(answer.result(), record);
    return answer.toJson();
}

}  // namespace

void addDailyRecharge(JsonObject object, const DailyRecharge& record) {
    for (std::size_t i = 0; i < record.tiers.size(); ++i) {
        object.setInt("paystate_" + std::to_string(i + 1), record.tiers[i]);
    }
    object.setInt("everydayPay", record.today);
}

void addRechargeEndpoints(Router& router, const ServerContext& context) {
    router.add("caipu/meiripay2.lua", [&context](const Form& form) { return dailyRecharge(context, form); });
}

}  // namespace devserver
