// "caipu/jieristate.lua": whether a festival runs. The local server keeps no festival calendar, so
// none runs: the answer's status is 0.
#include "devserver/Answer.h"
#include "devserver/Endpoints.h"
#include "devserver/Form.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"

namespace devserver {

void addFestivalEndpoints(Router& router, const ServerContext& context) {
    router.add("caipu/jieristate.lua", [&context](const Form& form) {
        context.account(form);
        return Answer::refusal("现在没有节日活动").toJson();
    });
}

}  // namespace devserver
