// Test helpers that set the player model's server-sent switches, an ingredient count or the
// manor's fields in one step.
#pragma once

#include <string>

#include <rapidjson/document.h>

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

// Loads a manor state as the data answer's "zhuangyuan" member carries it, through its applier.
inline void loadManor(UserData& user, const std::string& json) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    user.readjsonZhuangyuan(doc);
}

// Sets the ready units of manor field id (3 to 12), as an answer does.
inline void setManorReady(UserData& user, int id, int num) {
    loadManor(user, "{\"" + std::to_string(id) + "\":{\"num\":" + std::to_string(num) + "}}");
}

}  // namespace testsupport
