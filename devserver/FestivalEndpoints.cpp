// The festival and the blessing tree:
// - "caipu/jieristate.lua": whether a festival runs for the account (status 1) or not (0);
// - "caipu/jierilibao.lua": the festival packs' state ("libaoid" 0) or the claim of the next
//   tier's pack ("libaoid" its gift pack), which is mailed once;
// - "caipu/zhufushu.lua": planting ("caozuo" 1, for ten seeds of the server copy) and harvesting
//   (0) the blessing tree; the server keeps the harvest time and draws the reward ("jiangliid",
//   the row of the reward table).
// The local server runs a festival over each calendar month when started with one; otherwise
// none runs.
#include <ctime>

#include "devserver/Answer.h"
#include "devserver/Endpoints.h"
#include "devserver/Form.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"

namespace devserver {
namespace {

constexpr const char* kNoFestival = "现在没有节日活动";
constexpr const char* kAllClaimed = "节日礼包已经全部领取";
constexpr const char* kClaimedBefore = "这个礼包已经领取过了";
constexpr const char* kNotEnoughPaid = "节日充值金额不足";
constexpr const char* kNoSuchPack = "没有这个礼包";
constexpr const char* kGameSender = "系统";
constexpr std::int64_t kMaxPackId = 99999;
constexpr const char* kTooFewSeeds = "种子不足";
// Planting takes ten seeds, item 7.
constexpr int kSeedItem = 7;
constexpr std::int64_t kSeedsToPlant = 10;

// The texts the game compares a tree answer's message with.
const char* treeMessage(TreeOutcome outcome) {
    switch (outcome) {
        case TreeOutcome::Planted: return "种植成功";
        case TreeOutcome::Repeated: return "重复操作";
        case TreeOutcome::Harvested: return "收获成功";
        case TreeOutcome::NotYet: return "时间未到";
        case TreeOutcome::Unpaid: return kTooFewSeeds;
    }
    return "";
}

// The festival period of a time: its local month, as year * 100 + month, with its text.
struct Period {
    std::int64_t id = 0;
    std::string text;
};

Period periodOf(std::int64_t t) {
    const std::time_t seconds = static_cast<std::time_t>(t);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    std::tm last{};
    last.tm_year = parts.tm_year;
    last.tm_mon = parts.tm_mon + 1;
    last.tm_mday = 0;  // the day before the next month's first: this month's last day
    last.tm_hour = 12;
    std::mktime(&last);
    const std::string month = std::to_string(parts.tm_mon + 1);
    return {static_cast<std::int64_t>(parts.tm_year + 1900) * 100 + parts.tm_mon + 1,
            month + "月1日-" + month + "月" + std::to_string(last.tm_mday) + "日"};
}

std::string festivalAnswer(const FestivalState& state, const Period& period) {
    Answer answer = Answer::success();
    answer.result().setInt("jieriPay", state.paid).setInt("jiericount", state.claimed).setText("jieritime", period.text);
    return answer.toJson();
}

std::string festivalPacks(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    const std::int64_t pack = form.integer("libaoid", 0, kMaxPackId);
    if (!context.festival) throw Refusal(kNoFestival);
    const Period period = periodOf(context.now());
    const std::int64_t total = context.recharges.state(account.id, context.today()).total;
    const FestivalState state = context.festivals.state(account.id, period.id, total);
    if (pack == 0) return festivalAnswer(state, period);
    std::int64_t tier = 0;
    for (std::size_t i = 0; i < kFestivalPacks.size(); ++i) {
        if (kFestivalPacks[i] == pack) tier = static_cast<std::int64_t>(i) + 1;
    }
    if (tier == 0) throw Refusal(kNoSuchPack);
    if (tier <= state.claimed) throw Refusal(kClaimedBefore);
    const auto claimed = context.festivals.claim(account.id, period.id, total, tier, [&] {
        context.mail.post(account.id, {0, 0, kGameSender, "", pack, 1, "libao", ""}, context.today());
    });
    if (!claimed) throw Refusal(tier == state.claimed + 1 ? kNotEnoughPaid : kNoSuchPack);
    return festivalAnswer(*claimed, period);
}

std::string festivalState(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    if (!context.festival) throw Refusal(kNoFestival);
    const Period period = periodOf(context.now());
    const std::int64_t total = context.recharges.state(account.id, context.today()).total;
    const FestivalState state = context.festivals.state(account.id, period.id, total);
    if (state.claimed >= static_cast<std::int64_t>(kFestivalPacks.size())) throw Refusal(kAllClaimed);
    return Answer::success().toJson();
}

std::string blessingTree(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    const std::int64_t caozuo = form.integer("caozuo", 0, 1);
    // A plant takes its seeds from the server copy as a booked change, or is refused.
    const std::string seedKey = std::to_string(kSeedItem);
    std::int64_t paid = 0;
    const auto paySeeds = [&] {
        if (context.players.number(account.id, "daoju", seedKey) < kSeedsToPlant) return false;
        paid = context.players.change(account.id, "daoju", seedKey, -kSeedsToPlant);
        return true;
    };
    const TreeAnswer tree = caozuo == 1 ? context.festivals.plant(account.id, context.now(), paySeeds)
                                        : context.festivals.harvest(account.id, context.now());
    if (tree.outcome == TreeOutcome::Unpaid) throw Refusal(kTooFewSeeds);
    Answer answer = Answer::success();
    JsonObject result = answer.result();
    result.setText("message", treeMessage(tree.outcome)).setInt("zhufutime", tree.readyAt).setInt("time", context.now());
    if (tree.rewardRow >= 0) result.setInt("jiangliid", tree.rewardRow);
    if (paid != 0) addChanges(result, {{paid, "daoju", seedKey, -kSeedsToPlant}});
    return answer.toJson();
}

}  // namespace

void addFestivalEndpoints(Router& router, const ServerContext& context) {
    router.add("caipu/jieristate.lua", [&context](const Form& form) { return festivalState(context, form); });
    router.add("caipu/jierilibao.lua", [&context](const Form& form) { return festivalPacks(context, form); });
    router.add("caipu/zhufushu.lua", [&context](const Form& form) { return blessingTree(context, form); });
}

}  // namespace devserver
