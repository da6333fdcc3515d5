/*
 * Turns text into a marker followed by hex, and back. protect masks the text, appends a check of
 * the plain text and hex-encodes both; reveal takes the same steps in reverse and returns nothing
 * as soon as one fails. Changing how the mask or the check is derived makes values already stored
 * unreadable.
 */
#include "game/shell/StoredSecret.h"

#include <cstddef>
#include <cstdint>

#include "game/shell/GameTools.h"

namespace {

constexpr std::size_t kCheckBytes = 4;
constexpr std::string_view kHex = "0123456789abcdef";

// The 16 bytes of an MD5 digest of text.
std::string digest(const std::string& text) {
    const std::string hex = GameTools::getMD5(text);
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        // Relies on lower-case digits, the only ones in kHex: "a7" gives 10 * 16 + 7 = 167.
        bytes += static_cast<char>(kHex.find(hex[i]) * 16 + kHex.find(hex[i + 1]));
    }
    return bytes;
}

// Masks (or unmasks) bytes with a stream of digests of the label and a block counter.
std::string mask(std::string_view label, std::string bytes) {
    std::string block;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Each 16 bytes get a fresh block, so byte 20 uses byte 4 of block 1. Because the bytes
        // are XORed, a second pass with the same label restores them.
        if (i % 16 == 0) block = digest(std::string(label) + ':' + std::to_string(i / 16));
        bytes[i] = static_cast<char>(bytes[i] ^ block[i % 16]);
    }
    return bytes;
}

// A short digest of the text, so that a plain value is not mistaken for a protected one.
std::string check(std::string_view label, const std::string& text) {
    return digest(std::string(label) + ":check:" + text).substr(0, kCheckBytes);
}

std::string toHex(const std::string& bytes) {
    std::string hex;
    for (const char c : bytes) {
        // Without the unsigned cast a byte from 128 up could be negative and index outside kHex.
        const auto b = static_cast<std::uint8_t>(c);
        hex += kHex[b >> 4];
        hex += kHex[b & 15];
    }
    return hex;
}

std::optional<std::string> fromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const auto hi = kHex.find(hex[i]);
        const auto lo = kHex.find(hex[i + 1]);
        if (hi == std::string_view::npos || lo == std::string_view::npos) return std::nullopt;
        bytes += static_cast<char>(hi * 16 + lo);
    }
    return bytes;
}

}  // namespace

std::string StoredSecret::protect(const SecretKind& kind, const std::string& text) {
    return std::string(kind.marker) + toHex(mask(kind.label, text) + check(kind.label, text));
}

std::optional<std::string> StoredSecret::reveal(const SecretKind& kind, const std::string& stored) {
    if (!stored.starts_with(kind.marker)) return std::nullopt;
    const auto bytes = fromHex(std::string_view(stored).substr(kind.marker.size()));
    // Exactly four bytes is valid: it is the form of an empty text.
    if (!bytes || bytes->size() < kCheckBytes) return std::nullopt;
    const std::size_t length = bytes->size() - kCheckBytes;
    std::string text = mask(kind.label, bytes->substr(0, length));
    if (bytes->substr(length) != check(kind.label, text)) return std::nullopt;
    return text;
}
