// Account passwords kept as PBKDF2-HMAC-SHA-256 with a random salt per account, and the random
// texts the server hands out (guest names and passwords, login tokens).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

struct PasswordHash {
    std::vector<unsigned char> salt;
    std::vector<unsigned char> hash;
    int iterations = 0;
};

// Hashes a password with a fresh random salt.
PasswordHash hashPassword(std::string_view password, int iterations);
// True when the password matches (compared in constant time).
bool verifyPassword(std::string_view password, const PasswordHash& stored);
// Text of the given length over alphabet derived from key and message (HMAC-SHA-256): the same
// inputs give the same text, and it cannot be found without the key.
std::string derivedText(std::string_view key, std::string_view message, std::size_t length, std::string_view alphabet);
// The SHA-256 digest of a login token, as the server keeps it.
std::vector<unsigned char> tokenDigest(std::string_view token);
// Random text of the given length over the characters of alphabet, from the system's secure source.
std::string randomText(std::size_t length, std::string_view alphabet);

inline constexpr std::string_view kDigits = "0123456789";
inline constexpr std::string_view kLettersAndDigits =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
inline constexpr std::string_view kHexDigits = "0123456789abcdef";

}  // namespace devserver
