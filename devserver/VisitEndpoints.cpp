#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "devserver/Answer.h"
#include "devserver/Endpoints.h"
#include "devserver/Form.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"

namespace devserver {
namespace {

// The steals a VIP level adds a day, as the game's "xml/viplevel.xml" shows them (levels 0 to 5).
constexpr std::array<std::int64_t, 6> kVipExtraSteals = {0, 1, 2, 3, 4, 5};
constexpr std::int64_t kSuccess = 2;
// The item a failed steal gives.
constexpr int kFailurePrize = 7;
constexpr std::string_view kEquipped = "zhuangbei_zhuangshi_";

std::int64_t vipExtra(std::int64_t vipLevel) {
    const auto top = static_cast<std::int64_t>(kVipExtraSteals.size()) - 1;
    return kVipExtraSteals[static_cast<std::size_t>(std::clamp<std::int64_t>(vipLevel, 0, top))];
}

// The friend a visit or a steal is aimed at: another account that is the player's friend.
Profile target(const ServerContext& context, std::int64_t player, std::int64_t other) {
    if (other == player) throw Refusal("不能拜访自己的餐厅");
    const auto profile = context.friends.profile(other);
    if (!profile) throw Refusal("玩家不存在");
    if (!context.friends.areFriends(player, other)) throw Refusal("只能拜访好友的餐厅");
    return *profile;
}

// "user/wanjiaData.lua": a friend's restaurant as uploaded, with the player's steals left there
// (before the VIP extra, which the game adds) and the cooldown's reference.
std::string visit(const ServerContext& context, const Form& form) {
    const std::int64_t player = form.accountId();
    form.integer("my_id", 1, kMaxId);
    const Profile friendProfile = target(context, player, form.integer("userID", 1, kMaxId));
    const StealState steals = context.steals.state(player, friendProfile.account, context.today());
    Answer answer = Answer::success();
    JsonObject result = answer.result();
    JsonObject gamedata = result.object("gamedata");
    gamedata.setText("name", friendProfile.name)
        .setInt("level", friendProfile.level)
        .setInt("touxiang", friendProfile.avatar)
        .setInt("vip_level", friendProfile.vipLevel);
    JsonObject chuju = result.object("chuju");
    for (const PlayerValue& v : context.players.load(friendProfile.account)) {
        if (v.group == "chuju") chuju.setInt(v.key, v.number);
        if (v.group == "gamedata" && v.key.starts_with(kEquipped)) gamedata.setInt(v.key, v.number);
    }
    result.object("users").setInt("userID", friendProfile.account);
    result.setInt("toucaicishu", kStealsPerDay - steals.usedToday)
        .setInt("toucaimiao", steals.lastAt)
        .setInt("nowtime", context.now());
    return answer.toJson();
}

// "user/toucai.lua": one steal with the outcome the game drew. It counts against the day's
// steals at that friend and restarts the cooldown whatever the outcome; a success moves the
// haul from the friend's stored stock to the player's and mails the friend a theft notice, a
// failure gives the player one of item 7. What the player gets is a change of the player's
// server copy, which the answer hands to the device (and the next upload's answer, when this
// answer is lost).
std::string steal(const ServerContext& context, const Form& form) {
    const Account thief = context.account(form);
    const Profile victim = target(context, thief.id, form.integer("mubiaoID", 1, kMaxId));
    const std::int64_t outcome = form.integer("toucaijieguo", 1, kSuccess);
    const auto thiefProfile = context.friends.profile(thief.id);
    const std::int64_t allowed = kStealsPerDay + vipExtra(thiefProfile ? thiefProfile->vipLevel : 0);
    std::vector<ServerChange> credited;
    const auto move = [&](const std::vector<StolenIngredient>& haul) {
        const auto credit = [&](std::string_view group, const std::string& key, std::int64_t amount) {
            credited.push_back({context.players.change(thief.id, group, key, amount), std::string(group), key, amount});
        };
        if (outcome != kSuccess) credit("daoju", std::to_string(kFailurePrize), 1);
        std::int64_t total = 0;
        for (const StolenIngredient& s : haul) {
            context.players.change(victim.account, "cailiao", std::to_string(s.id), -s.amount);
            credit("cailiao", std::to_string(s.id), s.amount);
            total += s.amount;
        }
        if (total == 0) return;
        const SystemMail notice{0, thief.id, thiefProfile ? thiefProfile->name : thief.username, "",
                                thiefProfile ? thiefProfile->avatar : 1, total, "toucai", ""};
        context.mail.post(victim.account, notice, context.today());
    };
    const StealStore::Steal made =
        context.steals.steal(thief.id, victim.account, context.today(), context.now(), allowed, outcome == kSuccess, move);
    if (made.outcome == StealStore::Outcome::NoStealsLeft) throw Refusal("今天的偷菜次数用完了");
    if (made.outcome == StealStore::Outcome::CoolingDown) throw Refusal("请稍后再试");
    Answer answer = Answer::success();
    JsonObject result = answer.result();
    std::vector<std::int64_t> ids;
    std::vector<std::int64_t> amounts;
    for (const StolenIngredient& s : made.haul) {
        ids.push_back(s.id);
        amounts.push_back(s.amount);
    }
    result.setInt("toucai_jieguo", outcome)
        .setInt("toucai_count", static_cast<std::int64_t>(made.haul.size()))
        .setIntArray("toucai_array1", ids)
        .setIntArray("toucai_array2", amounts)
        .setInt("touxiang", victim.avatar)
        .setText("usersname", victim.name);
    addChanges(result, credited);
    return answer.toJson();
}

}  // namespace

void addVisitEndpoints(Router& router, const ServerContext& context) {
    // The visit names the friend in "userID" and the player in "my_id".
    router.add("user/wanjiaData.lua", [&context](const Form& form) { return visit(context, form); }, "my_id");
    router.add("user/toucai.lua", [&context](const Form& form) { return steal(context, form); });
}

}  // namespace devserver
