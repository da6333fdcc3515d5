#include "devserver/Answer.h"
#include "devserver/Endpoints.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"

namespace devserver {

void addFriendEndpoints(Router& router, const ServerContext& context) {
    // Friendships are not kept by this server yet, so the map's friend list is always empty.
    router.add("user/contract_list_touxiang.lua", [&context](const Form& form) {
        context.account(form);
        Answer answer = Answer::success();
        answer.result().setEmptyArray("haoyou_list").setInt("haoyou_list_count", 0);
        return answer.toJson();
    });
}

}  // namespace devserver
