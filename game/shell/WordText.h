// The texts of the text table ("xml/words.xml") and the safe filling of their "%d" / "%s" marks
// with values, shared by every screen that shows a text with numbers or names in it.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace words {

// A text with its "%d" / "%s" marks filled with values in order; marks beyond the values, and
// every other "%", stay as they stand.
std::string fill(std::string_view text, std::initializer_list<std::string> values);
// The text of a key of "xml/words.xml".
std::string word(std::string_view key);
// The text of a key filled with values.
std::string word(std::string_view key, std::initializer_list<std::string> values);

}  // namespace words
