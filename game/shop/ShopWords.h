// The texts of "xml/words.xml" that the shop screens show, filled safely: the first "%d" or "%s"
// of a text takes the value, and nothing else of the text is read as a format.
#pragma once

#include <string>

namespace shopwords {

// The text of a key.
std::string word(const std::string& key);
// The text of a key with its first "%d" replaced by value.
std::string word(const std::string& key, int value);
// The text of a key with its first "%s" replaced by value.
std::string word(const std::string& key, const std::string& value);
// A bubble with the text at the window's centre (through the hub).
void bubble(const std::string& text);

}  // namespace shopwords
