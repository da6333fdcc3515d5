/*
 * Answers the map's request for friends' avatars by copying id, level and avatar from each profile
 * the friend store returns.
 */
#include "devserver/Answer.h"
#include "devserver/Endpoints.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"

namespace devserver {

void addFriendEndpoints(Router& router, const ServerContext& context) {
    // The player's friends with the level each has reached, for their avatars on the map.
    router.add("user/contract_list_touxiang.lua", [&context](const Form& form) {
        const Account account = context.account(form);
        const std::vector<Profile> friends = context.friends.friends(account.id);
        Answer answer = Answer::success();
        JsonObject result = answer.result();
        // The array is created before the loop, so a player without friends still gets an empty
        // list with a count of 0.
        result.setEmptyArray("haoyou_list").setInt("haoyou_list_count", static_cast<std::int64_t>(friends.size()));
        for (const Profile& p : friends) {
            result.appendObject("haoyou_list").setInt("userID", p.account).setInt("level", p.level).setInt("touxiang", p.avatar);
        }
        return answer.toJson();
    });
}

}  // namespace devserver
