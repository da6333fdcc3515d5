// Counting and cutting UTF-8 text by characters (code points) rather than bytes.
#pragma once

#include <string>

namespace engine::ui {

// The number of characters of text (a stray continuation byte counts as none).
std::size_t utf8Length(const std::string& text);
// The first count characters of text.
std::string utf8Prefix(const std::string& text, std::size_t count);
// Removes the last character of text (nothing when empty).
void utf8PopBack(std::string& text);
// Whether text is UTF-8 as written: every sequence complete and in its shortest form, no
// surrogate and nothing above U+10FFFF.
bool utf8WellFormed(const std::string& text);

}  // namespace engine::ui
