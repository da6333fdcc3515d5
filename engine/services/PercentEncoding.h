// Percent-encoding of form values: every byte other than A-Z a-z 0-9 - . _ ~ becomes "%XX"
// with upper-case hexadecimal digits, so a value can never split a form body.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The value with each byte outside the unreserved set written as %XX.
std::string percentEncode(std::string_view value);

}  // namespace engine
