/*
 * Finds character boundaries by skipping continuation bytes, those whose top two bits are 10,
 * without validating the text.
 */
#include "engine/ui/widgets/Utf8.h"

namespace engine::ui {
namespace {

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t utf8Length(const std::string& text) {
    std::size_t n = 0;
    for (const char c : text) n += isContinuation(c) ? 0 : 1;
    return n;
}

std::string utf8Prefix(const std::string& text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(text[i])) continue;
        // Stops at the lead byte of the first character too many: "aéb" with count 2 is cut at
        // byte 3, keeping "é" whole.
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

void utf8PopBack(std::string& text) {
    while (!text.empty() && isContinuation(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}

}  // namespace engine::ui
