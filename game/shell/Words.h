// The game's fixed texts: a key of "xml/words.xml", and a text's "%d" / "%s" marks filled with
// values by a safe formatter (the text is never used as a format string).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace words {

// The text of a key of "xml/words.xml" ("" when the key is missing).
std::string text(std::string_view key);
// text with its "%d" / "%s" marks filled with values in order; marks beyond the values, and
// every other "%", stay as they stand.
std::string fill(std::string_view text, std::initializer_list<std::string> values);
// The text of a key (the same as text).
std::string word(std::string_view key);
// The text of a key filled with values.
std::string word(std::string_view key, std::initializer_list<std::string> values);

}  // namespace words
