// A gift pack's content as the tables write it: "id,count" pairs separated by ";".
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace packcontent {

// The pairs of a content text, in order; malformed pairs are skipped.
std::vector<std::pair<int, int>> read(const std::string& content);

}  // namespace packcontent
