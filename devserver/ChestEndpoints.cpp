/*
 * Serves the chest draw request: it finds the account from the form, has ChestStore carry out the
 * draw, and answers with the state left afterwards and the prize rows. A refused draw is not
 * thrown as a Refusal; it gets the same fields with status 0 and no prizes, so the reply still
 * carries the current counts and times.
 */
#include <string>

#include "devserver/Answer.h"
#include "devserver/ChestStore.h"
#include "devserver/Clock.h"
#include "devserver/Endpoints.h"
#include "devserver/Form.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"

namespace devserver {
namespace {

// The texts the game compares with its own ("xml/words.xml").
constexpr const char* kShiCaiFree = "食材宝箱免费开启成功";
constexpr const char* kZhuangShiFree = "装饰宝箱免费开启成功";
constexpr const char* kNotYet = "免费时间未到";
constexpr const char* kNoneLeft = "免费次数已用尽";
constexpr const char* kOpened = "开启成功";

std::string chestDraw(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    const int caozuo = static_cast<int>(form.integer("caozuo", 1, 5));
    const std::int64_t now = context.now();
    const std::int64_t day = localDay(now);
    // Read before the draw because a refused Draw does not say why; the count left here picks the
    // message.
    const ChestState before = context.chests.state(account.id, day);
    const Draw draw = context.chests.draw(account.id, caozuo, now, day);
    const ChestState after = context.chests.state(account.id, day);
    Answer answer(draw.refused ? 0 : 1);
    JsonObject result = answer.result();
    std::string message = kOpened;
    // With caozuo 1 and sccjcs 0 the answer is kNoneLeft even if the wait is still running.
    // Decoration draws have no daily count, so a refused caozuo 2 gives kNotYet.
    if (draw.refused) message = caozuo == 1 && before.sccjcs < 1 ? kNoneLeft : kNotYet;
    if (!draw.refused && caozuo == 1) message = kShiCaiFree;
    if (!draw.refused && caozuo == 2) message = kZhuangShiFree;
    result.setText("message", message)
        .setInt("caozuo", caozuo)
        .setInt("time", now)
        .setInt("sccjcs", after.sccjcs)
        .setInt("sccjtime", after.sccjtime)
        .setInt("zscjtime", after.zscjtime)
        .setInt("zscjcs", after.zscjcs)
        .setInt("lengthID", static_cast<std::int64_t>(draw.prizes.size()))
        .setIntArray("prizeID_table", draw.prizes);
    return answer.toJson();
}

}  // namespace

void addChestEndpoints(Router& router, const ServerContext& context) {
    router.add("caipu/mianfeichoujiang.lua", [&context](const Form& form) { return chestDraw(context, form); });
}

}  // namespace devserver
