#include "devserver/ServerContext.h"

#include "devserver/Form.h"

namespace devserver {

Account ServerContext::account(const Form& form) const {
    const auto found = accounts.find(form.integer("userID", 1, kMaxId));
    if (!found) throw Refusal("unknown account");
    return *found;
}

}  // namespace devserver
