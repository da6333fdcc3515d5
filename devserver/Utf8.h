// UTF-8 checks for the texts that reach the server and the answers it writes: every answer is
// valid UTF-8 JSON, whatever bytes a client sent.
#pragma once

#include <string>
#include <string_view>

namespace devserver {

// True when text is well-formed UTF-8: no stray or missing continuation byte, no overlong form,
// no surrogate and nothing above U+10FFFF.
bool isWellFormedUtf8(std::string_view text);
// The text with every byte that is not part of a well-formed sequence replaced by U+FFFD.
std::string toWellFormedUtf8(std::string_view text);

}  // namespace devserver
