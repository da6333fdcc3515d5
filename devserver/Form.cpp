/*
 * Decodes a request body into a map of unique names, then lets handlers read it through checked
 * accessors. Parsing splits the raw text before decoding each half, and all the typed readers go
 * through one lookup that refuses a missing field. The account is held apart from the fields, so
 * nothing in the body can set it.
 */
#include "devserver/Form.h"

#include <charconv>

#include "devserver/Utf8.h"

namespace devserver {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool hasControlCharacter(std::string_view text) {
    // The unsigned type matters: with a signed char, UTF-8 bytes from 0x80 up would be negative
    // and count as control characters.
    for (const unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> percentDecode(std::string_view encoded) {
    std::string out;
    out.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both digits must be inside the text, so "%4" at the end is malformed while "%41"
            // gives 4 * 16 + 1 = 65, the letter A.
            if (i + 2 >= encoded.size()) return std::nullopt;
            const int hi = hexDigit(encoded[i + 1]);
            const int lo = hexDigit(encoded[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

Form Form::parse(std::string_view body) {
    Form form;
    while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view{} : body.substr(amp + 1);
        if (pair.empty()) continue;  // "a=1&&b=2" and a trailing "&" carry nothing
        // Only the first "=" separates, so "a=b=c" gives a the value "b=c"; without one, the whole
        // pair is a name with an empty value.
        const std::size_t eq = pair.find('=');
        const auto name = percentDecode(pair.substr(0, eq));
        const auto value =
            eq == std::string_view::npos ? std::optional<std::string>("") : percentDecode(pair.substr(eq + 1));
        if (!name || !value || name->empty()) throw Refusal("请求格式不对");
        // Names are compared after decoding, so "a" and "%61" count as the same field.
        if (!form.m_fields.emplace(*name, *value).second) throw Refusal("字段重复：" + *name);
    }
    return form;
}

bool Form::has(const std::string& name) const { return m_fields.count(name) != 0; }

const std::string& Form::required(const std::string& name) const {
    const auto it = m_fields.find(name);
    if (it == m_fields.end()) throw Refusal("缺少字段：" + name);
    return it->second;
}

std::string Form::text(const std::string& name, std::size_t maxBytes) const {
    const std::string& value = required(name);
    // The limit counts bytes, not characters; a Chinese character usually takes three.
    if (value.size() > maxBytes) throw Refusal("字段" + name + "太长");
    if (hasControlCharacter(value)) throw Refusal("字段" + name + "含有控制字符");
    if (!isWellFormedUtf8(value)) throw Refusal("字段" + name + "不是UTF-8文本");
    return value;
}

std::int64_t Form::integer(const std::string& name, std::int64_t min, std::int64_t max) const {
    const std::string& value = required(name);
    std::int64_t n = 0;
    const char* const end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, n);
    // The whole value must be consumed, so "12x", a leading space or a plus sign is refused, as is
    // a number too large for 64 bits.
    if (value.empty() || ec != std::errc() || ptr != end) throw Refusal("字段" + name + "不是数字");
    if (n < min || n > max) throw Refusal("字段" + name + "超出范围");
    return n;
}

std::int64_t Form::accountId() const {
    if (!m_account) throw Refusal("请先登录");
    return *m_account;
}

}  // namespace devserver
