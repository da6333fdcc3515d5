#include <algorithm>
#include <string>
#include <vector>

#include "devserver/Answer.h"
#include "devserver/Endpoints.h"
#include "devserver/Form.h"
#include "devserver/ManorStore.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"

namespace devserver {
namespace {

constexpr std::int64_t kQuantity = 1;
constexpr std::int64_t kSpeed = 2;
// The highest frontier an upload may carry.
constexpr std::int64_t kMaxFrontier = 1000;

// "zhuangyuan": the levels and the fields by ingredient id, as the game loads them.
void addManor(JsonObject result, const ManorState& state) {
    JsonObject manor = result.object("zhuangyuan");
    manor.setInt("zhuanyuan_num_level", state.numLevel).setInt("zhuanyuan_sudu_level", state.suDuLevel);
    for (std::size_t i = 0; i < state.fields.size(); ++i) {
        const ManorField& f = state.fields[i];
        // The array counts from 0 but the keys are ingredient ids, so index 0 is written under
        // kFirstManorField.
        manor.object(std::to_string(kFirstManorField + static_cast<int>(i)))
            .setInt("num", f.num)
            .setInt("dtime", f.dtime)
            .setInt("nummax", f.nummax)
            .setInt("dtimemax", f.dtimemax);
    }
}

std::string manorState(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    Answer answer = Answer::success();
    addManor(answer.result(), context.manors.state(account.id, context.now()));
    return answer.toJson();
}

// A harvest of the fields the player sees: a change of the player's stored stock, which the
// answer hands to the device (and the next upload's answer, when this answer is lost). The
// frontier is the greater of the stored one and the "level" the game sends (a level won since
// its last upload); the upload would bring the same.
std::string collect(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    const std::int64_t sent = form.has("level") ? form.integer("level", 1, kMaxFrontier) : 1;
    const std::int64_t level = std::max(sent, context.players.number(account.id, "gamedata", "level"));
    std::vector<ServerChange> credited;
    const auto credit = [&](const std::array<std::int64_t, kManorFieldCount>& taken) {
        for (std::size_t i = 0; i < taken.size(); ++i) {
            if (taken[i] == 0) continue;
            const std::string key = std::to_string(kFirstManorField + static_cast<int>(i));
            credited.push_back({context.players.change(account.id, "cailiao", key, taken[i]), "cailiao", key, taken[i]});
        }
    };
    const auto taken = context.manors.collect(account.id, context.now(), level, credit);
    std::int64_t total = 0;
    for (const std::int64_t n : taken) total += n;
    if (total == 0) throw Refusal("庄园里还没有可收集的食材");
    Answer answer = Answer::success();
    JsonObject result = answer.result();
    result.setText("message", "收集成功");
    JsonObject amounts = result.object("cailiaonum");
    for (int id = 1; id <= kLastManorField; ++id) {
        const bool grown = id >= kFirstManorField;
        amounts.setInt(std::to_string(id), grown ? taken[id - kFirstManorField] : 0);
    }
    addManor(result, context.manors.state(account.id, context.now()));
    addChanges(result, credited);
    return answer.toJson();
}

std::string upgrade(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    const std::int64_t type = form.integer("sjtype", kQuantity, kSpeed);
    // False means the chosen level is already at the top, and nothing has changed.
    if (!context.manors.upgrade(account.id, static_cast<int>(type), context.now())) throw Refusal("庄园已升到最高级");
    Answer answer(static_cast<int>(type));
    addManor(answer.result(), context.manors.state(account.id, context.now()));
    return answer.toJson();
}

}  // namespace

// context is captured by reference and must stay alive as long as the handlers can be called.
void addManorEndpoints(Router& router, const ServerContext& context) {
    router.add("user/shoucaiData.lua", [&context](const Form& form) { return manorState(context, form); });
    router.add("caipu/cailiaoshouji.lua", [&context](const Form& form) { return collect(context, form); });
    router.add("caipu/zhuangyuanshengji.lua", [&context](const Form& form) { return upgrade(context, form); });
}

}  // namespace devserver
