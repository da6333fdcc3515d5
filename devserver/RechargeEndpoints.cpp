#include <algorithm>
#include <string_view>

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
constexpr std::size_t kMaxCodeBytes = 64;
constexpr std::size_t kMaxSecretBytes = 256;

// A diamond pack the payment side sells, by its product code: the price in yuan, the diamonds
// and the bonus diamonds (as "xml/shop.xml" and "xml/shop_ios.xml" have them).
struct RechargePack {
    std::string_view code;
    std::int64_t rmb;
    std::int64_t gold;
    std::int64_t goldsong;
};

constexpr RechargePack kRechargePacks[] = {
    {"huoguo.zuanshi.1", 6, 60, 0},         {"huoguo.zuanshi.2", 30, 300, 30},
    {"huoguo.zuanshi.3", 68, 680, 80},      {"huoguo.zuanshi.4", 128, 1280, 180},
    {"huoguo.zuanshi.5", 328, 3280, 520},   {"huoguo.zuanshi.6", 648, 6480, 1200},
    {"com.huoguo.diamond1", 6, 60, 0},      {"com.huoguo.diamond2", 30, 300, 30},
    {"com.huoguo.diamond3", 68, 680, 80},   {"com.huoguo.diamond4", 128, 1280, 180},
    {"com.huoguo.diamond5", 328, 3280, 520}, {"com.huoguo.diamond6", 648, 6480, 1200},
};

const RechargePack* packOf(std::string_view code) {
    for (const RechargePack& pack : kRechargePacks) {
        if (pack.code == code) return &pack;
    }
    return nullptr;
}

// Order numbers of the payment side: letters, digits, "-" and "_".
bool isOrderNumber(const std::string& order) {
    return !order.empty() && std::all_of(order.begin(), order.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// Compares in a time that does not tell how much of a guess was right.
bool sameSecret(std::string_view given, std::string_view secret) {
    if (given.size() != secret.size()) return false;
    unsigned char differs = 0;
    for (std::size_t i = 0; i < secret.size(); ++i) differs |= static_cast<unsigned char>(given[i] ^ secret[i]);
    return differs == 0;
}

// The payment side reports a paid order of a pack, with its secret; the amounts come from the
// pack table, never from the report. Each order is taken once however often it arrives; a report
// of an order taken before answers what it was taken with, so that an answer lost on the way
// can be asked again (the device credits each order once).
std::string paidOrder(const ServerContext& context, const Form& form) {
    const std::string secret = form.has("secret") ? form.text("secret", kMaxSecretBytes) : std::string();
    if (context.paySecret.empty() || !sameSecret(secret, context.paySecret)) throw Refusal("支付方校验失败");
    // No token: the payment side names the account that paid.
    const std::optional<Account> account = context.accounts.find(form.integer("userID", 1, kMaxId));
    if (!account) throw Refusal("账号不存在");
    PaidOrder order;
    order.id = form.text("order", kMaxOrderBytes);
    if (!isOrderNumber(order.id)) throw Refusal("订单号不对");
    const RechargePack* pack = packOf(form.text("pack", kMaxCodeBytes));
    if (!pack) throw Refusal("没有这个充值包");
    order.rmb = pack->rmb;
    order.gold = pack->gold;
    order.goldsong = pack->goldsong;
    const OrderReport report = context.recharges.reportOrder(account->id, order, context.today());
    if (report == OrderReport::OtherAccount) throw Refusal("这笔订单不属于这个账号");
    Answer answer = Answer::success();
    answer.result()
        .setText("message", report == OrderReport::New ? "订单已入账" : "这笔订单已经入账了")
        .setText("order", order.id)
        .setInt("rmb", order.rmb)
        .setInt("gold", order.gold)
        .setInt("goldsong", order.goldsong);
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
