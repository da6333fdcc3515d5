/*
 * Counts, cuts and checks UTF-8 by telling a character's first byte from its continuation bytes.
 * Counting and cutting look only at that difference and decode nothing, while utf8WellFormed
 * decodes each sequence and stops at the first bad one.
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
        // The cut falls on a first byte, so no character is split: "aé" with count 1 is cut at
        // byte 1. Shorter text comes back whole.
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

void utf8PopBack(std::string& text) {
    while (!text.empty() && isContinuation(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}

bool utf8WellFormed(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Continuation bytes after the lead, and the smallest code point that needs them.
        const std::size_t more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 4;
        if (more == 4 || lead > 0xF4) return false;  // a stray continuation byte, or past U+10FFFF
        // Keeps the lead's payload bits: with two bytes to follow the mask is 0x0F, so E2 82 AC
        // gives 0x20AC.
        char32_t code = more == 0 ? lead : lead & (0x3F >> more);
        for (std::size_t k = 1; k <= more; ++k) {
            if (i + k >= text.size() || !isContinuation(text[i + k])) return false;
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        static constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the 0x80 that two bytes need, and is refused.
        if (code < kShortest[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += more + 1;
    }
    return true;
}

}  // namespace engine::ui
