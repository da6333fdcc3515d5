// "caipu/chouzuanshi.lua": a play of the slot machine. The server counts the day's plays and
// draws the prize ("jiangli"); the game charges the play and credits the prize.
#include "devserver/Answer.h"
#include "devserver/Endpoints.h"
#include "devserver/Form.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"

namespace devserver {
namespace {

constexpr const char* kPlayed = "抽奖成功";
constexpr const char* kNoneLeft = "今日抽奖次数已用完";

std::string slotPlay(const ServerContext& context, const Form& form) {
    const std::int64_t account = form.accountId();
    form.integer("caozuo", 1, 1);
    const std::optional<std::int64_t> prize = context.slots.play(account, context.today());
    Answer answer(prize ? 1 : 0);
    answer.result()
        .setText("message", prize ? kPlayed : kNoneLeft)
        .setInt("chouzuanshi_num", context.slots.plays(account, context.today()))
        .setInt("jiangli", prize.value_or(0));
    return answer.toJson();
}

}  // namespace

void addSlotEndpoints(Router& router, const ServerContext& context) {
    router.add("caipu/chouzuanshi.lua", [&context](const Form& form) { return slotPlay(context, form); });
}

}  // namespace devserver
