// Reading the game's 30-second upload: a JSON object of groups ("daoju", "chuju", "cailiao",
// "guanka_xing", "zhuangshi", "gamedata") holding the values that changed. Every group, key,
// type and range is checked; anything unknown or out of range refuses the whole upload.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "devserver/Form.h"
#include "devserver/PlayerStore.h"

namespace devserver {

// The refusal of one member of an upload, named so that the game can drop that change alone.
class MemberRefusal : public Refusal {
public:
    MemberRefusal(std::string_view groupName, std::string_view keyName, const std::string& message)
        : Refusal(message), group(groupName), key(keyName) {}
    const std::string group;
    const std::string key;
};

// The values of an upload; throws MemberRefusal naming the first member it does not accept, or
// Refusal for a text that is not an upload at all.
std::vector<PlayerValue> readUpload(std::string_view json);

}  // namespace devserver
