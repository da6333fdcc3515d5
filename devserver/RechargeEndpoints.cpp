#include <algorithm>

#include "devserver/Answer.h"
#include "devserver/Endpoints.h"
#include "devserver/Form.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"

namespace devserver {
namespace {

constexpr std::int64_t kMaxRechargeYuan = 100000;
constexpr std::int64_t kMaxPackDiamonds = 10000000;
constexpr std::size_t kMaxOrderBytes = 64;

// Order numbers of the payment side: letters, digits, "-" and "_".
bool isOrderNumber(const std::string& order) {
    return !order.empty() && std::all_of(order.begin(), order.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// The payment side reports a paid order; each order is taken once, however often it arrives.
std::string paidOrder(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    PaidOrder order;
    order.id = form.text("order", kMaxOrderBytes);
    if (!isOrderNumber(order.id)) throw Refusal("订单号不对");
    order.rmb = form.integer("rmb", 1, kMaxRechargeYuan);
    order.gold = form.integer("gold", 0, kMaxPackDiamonds);
    order.goldsong = form.integer("goldsong", 0, kMaxPackDiamonds);
    switch (context.recharges.reportOrder(account.id, order, context.today())) {
    case OrderReport::Known:
        throw Refusal("这笔订单已经入账了");
    case OrderReport::OtherAccount:
        throw Refusal("这笔订单不属于这个账号");
    case OrderReport::New:
        break;
    }
    Answer answer = Answer::success();
    answer.result().setText("message", "订单已入账").setText("order", order.id);
    return answer.toJson();
}

// The day's recharge grows by a paid order not counted yet.
std::string dailyRecharge(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    const std::int64_t yuan = form.integer("rmb", 1, kMaxRechargeYuan);
    if (!context.recharges.useOrder(account.id, yuan, OrderUse::DailyRecharge)) throw Refusal("没有这笔充值的订单");
    const DailyRecharge record = context.recharges.add(account.id, yuan, context.today());
    Answer answer = Answer::success();
    addDailyRecharge(answer.result(), record);
    return answer.toJson();
}

// The first-purchase double: a paid order above the highest price doubled so far pays its price
// ten times over; any other paid order pays its own bonus. Each order pays once.
std::string firstPurchaseDouble(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    const std::int64_t yuan = form.integer("rmb", 1, kMaxRechargeYuan);
    form.integer("goldsong", 0, kMaxPackDiamonds);
    const std::optional<PaidOrder> order = context.recharges.useOrder(account.id, yuan, OrderUse::Bonus);
    if (!order) throw Refusal("没有这笔充值的订单");
    const bool doubled = yuan > context.recharges.doubled(account.id);
    if (doubled) context.recharges.setDoubled(account.id, yuan);
    Answer answer(doubled ? 1 : 0);
    answer.result()
        .setInt("CZ_shuangbei", context.recharges.doubled(account.id))
        .setInt("goldsong", order->goldsong);
    return answer.toJson();
}

// The festival recharge report: while a festival runs, a paid order counts for it once (the
// festival packs read the account's recharges themselves).
std::string festivalRecharge(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    const std::int64_t yuan = form.integer("rmb", 1, kMaxRechargeYuan);
    if (!context.festival) throw Refusal("现在没有节日活动");
    if (!context.recharges.useOrder(account.id, yuan, OrderUse::Festival)) throw Refusal("没有这笔充值的订单");
    return Answer::success().toJson();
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
    router.add("caipu/shoucishuangbei.lua", [&context](const Form& form) { return firstPurchaseDouble(context, form); });
    router.add("caipu/jieripay.lua", [&context](const Form& form) { return festivalRecharge(context, form); });
    router.add("pay/dingdan.lua", [&context](const Form& form) { return paidOrder(context, form); });
}

}  // namespace devserver
