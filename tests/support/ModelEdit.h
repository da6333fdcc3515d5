// Test helpers that set the player model's server-sent switches or an ingredient count in one step.
#pragma once

#include "game/shell/UserData.h"

namespace testsupport {

// Applies edit to a copy of the model's switches and sets them back.
template <class Edit>
void editSwitches(UserData& user, Edit&& edit) {
    ServerSwitches s = user.getSwitches();
    edit(s);
    user.setSwitches(s);
}

// Sets the stock of ingredient id to n (stored, as the model's adder does).
inline void setIngredient(UserData& user, int id, int n) {
    if (id < 0 || id >= static_cast<int>(user.getCailiaoData().size())) return;
    user.setCailiaoNum(id, n - user.getCailiaoData()[static_cast<std::size_t>(id)].num);
}

}  // namespace testsupport
