#include "devserver/Answer.h"
#include "devserver/Endpoints.h"
#include "devserver/Form.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"

namespace devserver {
namespace {

// The level ids the game keeps results for, and the most players the level description shows.
constexpr std::int64_t kLevels = 650;
constexpr int kShownPlayers = 6;

}  // namespace

void addZhanqianEndpoints(Router& router, const ServerContext& context) {
    // The friends who hold stars on the level, from the stars their uploads reported.
    router.add("user/zhanqian.lua", [&context](const Form& form) {
        const Account account = context.account(form);
        const auto level = static_cast<int>(form.integer("dangqianguan_id", 1, kLevels));
        const std::vector<OtherPlayer> players = context.players.friendsWithStars(level, account.id, kShownPlayers);
        Answer answer = Answer::success();
        JsonObject result = answer.result();
        result.setEmptyArray("wanjia_list").setInt("wanjia_list_count", static_cast<std::int64_t>(players.size()));
        for (const OtherPlayer& p : players) {
            result.appendObject("wanjia_list").setInt("userID", p.account).setInt("touxiang", p.avatar);
        }
        return answer.toJson();
    });
}

}  // namespace devserver
