/*
 * Resolves a checked request to its account: the id comes from the token, while "userID" is only
 * validated.
 */
#include "devserver/ServerContext.h"

#include "devserver/Form.h"

namespace devserver {

Account ServerContext::account(const Form& form) const {
    form.integer("userID", 1, kMaxId);
    const auto found = accounts.find(form.accountId());
    if (!found) throw Refusal("账号不存在");
    return *found;
}

}  // namespace devserver
