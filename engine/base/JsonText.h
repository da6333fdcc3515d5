// The text every JSON reader parses: a leading UTF-8 byte-order mark is skipped, and a text that
// holds a NUL byte is refused (a reader would stop there and take the part before it for the
// whole text).
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// text without its byte-order mark, or nothing when it holds a NUL byte.
inline std::optional<std::string_view> jsonText(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    return text;
}

}  // namespace engine
