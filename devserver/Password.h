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
// The SHA-256 digest of a login token, as the server keeps it.
std::vector<unsigned char> tokenDigest(std::string_view token);
// Random text of the given length over the characters of alphabet, from the system's secure source.
std::string randomText(std::size_t length, std::string_view alphabet);

inline constexpr std::string_view kDigits = "0123456789";
inline constexpr std::string_view kLettersAndDigits =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
inline constexpr std::string_view kHexDigits = "0123456789abcdef";

}  // namespace devserver
