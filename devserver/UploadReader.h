// Reading the game's 30-second upload: a JSON object of groups ("daoju", "chuju", "cailiao",
// "guanka_xing", "zhuangshi", "gamedata") holding the values that changed. Every group, key,
// type and range is checked; anything unknown or out of range refuses the whole upload.
#pragma once

#include <string_view>
#include <vector>

#include "devserver/PlayerStore.h"

namespace devserver {

// The values of an upload; throws Refusal naming the first member it does not accept.
std::vector<PlayerValue> readUpload(std::string_view json);

}  // namespace devserver
