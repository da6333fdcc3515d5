/*
 * Turns the JSON text of an upload into a flat list of values, or throws at the first thing it
 * does not accept. readUpload checks the text as a whole, then walks the groups and gives each
 * member to readMember, which takes the player's name as text and other members as integers within
 * the range that rangeOf finds for the key. Faults of the text or of a group throw a plain
 * Refusal, those of a member a MemberRefusal with its group and key. Nothing is stored here.
 */
#include "devserver/UploadReader.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "devserver/Form.h"
#include "devserver/Utf8.h"

namespace devserver {
namespace {

struct Range {
    std::int64_t min;
    std::int64_t max;
};

constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::size_t kMaxNameBytes = 64;
constexpr std::string_view kEquipped = "zhuangbei_zhuangshi_";

// A decimal key without sign or leading zeros, within [min, max].
std::optional<std::int64_t> numericKey(std::string_view key, std::int64_t min, std::int64_t max) {
    // A lone "0" passes, but "07" does not, as it would be a second spelling of key 7.
    if (key.empty() || (key.size() > 1 && key[0] == '0')) return std::nullopt;
    std::int64_t n = 0;
    const auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
    // The end check refuses "3x", which from_chars would read as 3; a number too large for 64 bits
    // is reported through ec.
    if (ec != std::errc() || ptr != key.data() + key.size() || n < min || n > max) return std::nullopt;
    return n;
}

bool hasNumericSuffix(std::string_view key, std::string_view prefix, std::int64_t min, std::int64_t max) {
    return key.substr(0, prefix.size()) == prefix && numericKey(key.substr(prefix.size()), min, max);
}

std::optional<Range> gamedataRange(std::string_view key) {
    if (key == "vip_level") return Range{0, 99};
    if (key == "level") return Range{1, 1000};
    if (key == "jinbi" || key == "zuanshi") return Range{0, kIntMax};
    if (key == "touxiang") return Range{1, 12};
    if (key == "allstars") return Range{0, 3000};
    if (hasNumericSuffix(key, "baoxiang", 1, 999)) return Range{0, 2};
    if (key.starts_with(kEquipped)) {
        const std::string_view slot = key.substr(kEquipped.size());
        if (slot == "1" || slot == "2" || slot == "3" || slot == "5") return Range{0, 5000};
    }
    // Slot 4 also ends up here, so it is refused as an unknown key and not as a value out of
    // range.
    return std::nullopt;
}

// The accepted range of a numeric member, or nothing when the group has no such key.
std::optional<Range> rangeOf(std::string_view group, std::string_view key) {
    if (group == "daoju") return numericKey(key, 1, 7) ? std::optional(Range{0, kIntMax}) : std::nullopt;
    if (group == "chuju") return numericKey(key, 1, 14) ? std::optional(Range{kIntMin, kIntMax}) : std::nullopt;
    if (group == "cailiao") return numericKey(key, 1, 12) ? std::optional(Range{kIntMin, kIntMax}) : std::nullopt;
    if (group == "guanka_xing") return numericKey(key, 1, 650) ? std::optional(Range{0, 3}) : std::nullopt;
    if (group == "zhuangshi") {
        // Tests whether a number was found, not the number itself, so key "0" counts as known.
        const bool known = numericKey(key, 0, 999) || hasNumericSuffix(key, "sj", 0, 999);
        return known ? std::optional(Range{0, kIntMax}) : std::nullopt;
    }
    if (group == "gamedata") return gamedataRange(key);
    return std::nullopt;
}

bool isKnownGroup(std::string_view group) {
    for (const std::string_view known : {"daoju", "chuju", "cailiao", "guanka_xing", "zhuangshi", "gamedata"}) {
        if (group == known) return true;
    }
    return false;
}

// An equipped slot holds 0 (nothing) or a decoration id.
bool isValidSlotValue(std::string_view key, std::int64_t value) {
    // Together with the range from gamedataRange this leaves 0 and 2001 to 5000 for a slot; 1 to
    // 2000 pass the range and are refused here.
    return !key.starts_with(kEquipped) || value == 0 || value >= 2001;
}

[[noreturn]] void refuse(std::string_view group, std::string_view key, std::string_view why) {
    throw MemberRefusal(group, key, "上传被拒绝：" + std::string(group) + "." + std::string(key) + std::string(why));
}

// The explicit length keeps text after an escaped NUL, which would otherwise cut the view short.
// The view points into the document, so results must copy it, as readMember does.
std::string_view nameOf(const rapidjson::Value& v) { return {v.GetString(), v.GetStringLength()}; }

PlayerValue readMember(std::string_view group, std::string_view key, const rapidjson::Value& value) {
    // Handled before rangeOf, which has no range for the name and would make it an unknown key.
    if (group == "gamedata" && key == "name") {
        if (!value.IsString()) refuse(group, key, "不是文本");
        const std::string_view text = nameOf(value);
        // Counts bytes, not characters: 21 Chinese characters of three bytes each make 63 and fit,
        // 22 make 66 and do not.
        if (text.size() > kMaxNameBytes) refuse(group, key, "太长");
        // The bytes must be unsigned: where char is signed, those of 0x80 and above would be
        // negative and pass for control characters.
        for (const unsigned char c : text) {
            if (c < 0x20 || c == 0x7F) refuse(group, key, "含有控制字符");
        }
        if (!isWellFormedUtf8(text)) refuse(group, key, "不是UTF-8文本");
        return {std::string(group), std::string(key), 0, std::string(text)};
    }
    const std::optional<Range> range = rangeOf(group, key);
    if (!range) refuse(group, key, "未知");
    // Also refuses 5.0, which the parser keeps as a double. Reading 64 bits lets 3000000000 reach
    // the range check unchanged instead of wrapping.
    if (!value.IsInt64()) refuse(group, key, "不是整数");
    const std::int64_t n = value.GetInt64();
    if (n < range->min || n > range->max || !isValidSlotValue(key, n)) refuse(group, key, "超出范围");
    return {std::string(group), std::string(key), n, std::nullopt};
}

}  // namespace

std::vector<PlayerValue> readUpload(std::string_view json) {
    // The same text rules as the game's readers: a byte-order mark is skipped, a NUL byte refused
    // (the parser would stop there and take the part before it for the whole text).
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (json.starts_with(kByteOrderMark)) json.remove_prefix(kByteOrderMark.size());
    // Finds raw NUL bytes only; an escaped one inside the name is caught by the control character
    // check in readMember.
    if (json.find('\0') != std::string_view::npos) throw Refusal("上传被拒绝：含有空字节");
    rapidjson::Document document;
    // Iterative parsing: a deeply nested text cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
    if (document.HasParseError()) {
        throw Refusal(std::string("上传被拒绝：不是JSON（") + rapidjson::GetParseError_En(document.GetParseError()) +
                      "）");
    }
    if (!document.IsObject()) throw Refusal("上传被拒绝：不是JSON对象");
    std::vector<PlayerValue> values;
    for (const auto& group : std::as_const(document).GetObject()) {
        const std::string_view groupName = nameOf(group.name);
        if (!isKnownGroup(groupName)) {
            throw Refusal("上传被拒绝：未知的分组" + std::string(groupName));
        }
        if (!group.value.IsObject()) throw Refusal("上传被拒绝：" + std::string(groupName) + "不是对象");
        for (const auto& member : group.value.GetObject()) {
            // The parser keeps repeated keys, so a key given twice yields two entries in the order
            // of the text. An empty object yields an empty list.
            values.push_back(readMember(groupName, nameOf(member.name), member.value));
        }
    }
    return values;
}

}  // namespace devserver
