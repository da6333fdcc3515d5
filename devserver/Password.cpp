/*
 * Turns passwords and tokens into the forms the server stores, and makes texts over a chosen
 * alphabet. A password hash carries its own salt and iteration count, which verification feeds
 * back through the same derivation. Texts come either from the secure random source or,
 * repeatably, from a key and a message. A failure in the crypto library is thrown as an exception,
 * so no caller goes on with an unfilled buffer.
 */
#include "devserver/Password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace devserver {
namespace {

constexpr std::size_t kSaltBytes = 16;
// The length of a SHA-256 digest; verifyPassword and tokenDigest rely on it as well as derive.
constexpr std::size_t kHashBytes = 32;

void randomBytes(unsigned char* out, std::size_t count) {
    if (RAND_bytes(out, static_cast<int>(count)) != 1) throw std::runtime_error("no secure random source");
}

// The same password, salt and iteration count give the same bytes, which is what lets
// verifyPassword compare a fresh result with the stored one.
std::vector<unsigned char> derive(std::string_view password, const std::vector<unsigned char>& salt,
                                  int iterations) {
    std::vector<unsigned char> out(kHashBytes);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(out.size()),
                          out.data()) != 1) {
        throw std::runtime_error("password hashing failed");
    }
    return out;
}

}  // namespace

PasswordHash hashPassword(std::string_view password, int iterations) {
    PasswordHash result;
    result.salt.resize(kSaltBytes);
    randomBytes(result.salt.data(), result.salt.size());
    result.iterations = iterations;
    result.hash = derive(password, result.salt, iterations);
    return result;
}

bool verifyPassword(std::string_view password, const PasswordHash& stored) {
    // The length must be checked before the comparison, which reads kHashBytes from the stored
    // hash whatever its size. A default PasswordHash, with 0 iterations and no hash, matches no
    // password.
    if (stored.iterations <= 0 || stored.hash.size() != kHashBytes) return false;
    // Uses the stored iteration count, so older hashes still verify after the count for new ones
    // changes.
    const std::vector<unsigned char> candidate = derive(password, stored.salt, stored.iterations);
    return CRYPTO_memcmp(candidate.data(), stored.hash.data(), kHashBytes) == 0;
}

// The alphabet must hold 1 to 256 characters: an empty one would divide by zero, and with more
// than 256 the limit becomes 0 and no byte is ever accepted.
std::string derivedText(std::string_view key, std::string_view message, std::size_t length,
                        std::string_view alphabet) {
    // Blocks HMAC(key, counter:message) supply the bytes; as in randomText, bytes at or above the
    // largest multiple of the alphabet's size are skipped so that every character is equally likely.
    const unsigned limit = 256u - 256u % static_cast<unsigned>(alphabet.size());
    std::string out;
    for (unsigned block = 0; out.size() < length; ++block) {
        // The colon keeps counter and message apart: without it, block 1 of "2x" and block 12 of
        // "x" would hash the same input.
        const std::string input = std::to_string(block) + ":" + std::string(message);
        unsigned char mac[EVP_MAX_MD_SIZE];
        unsigned int macLength = 0;
        if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
                  reinterpret_cast<const unsigned char*>(input.data()), input.size(), mac, &macLength)) {
            throw std::runtime_error("key derivation failed");
        }
        // Each block gives up to 32 characters, fewer when bytes are skipped. A shorter length
        // gives the beginning of the longer text for the same key and message.
        for (unsigned i = 0; i < macLength && out.size() < length; ++i) {
            if (mac[i] < limit) out.push_back(alphabet[mac[i] % alphabet.size()]);
        }
    }
    return out;
}

// No salt is used, so a token presented again gives the same digest and can be matched against the
// stored one.
std::vector<unsigned char> tokenDigest(std::string_view token) {
    std::vector<unsigned char> out(kHashBytes);
    unsigned int length = 0;
    if (EVP_Digest(token.data(), token.size(), out.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != kHashBytes) {
        throw std::runtime_error("token digest failed");
    }
    return out;
}

std::string randomText(std::size_t length, std::string_view alphabet) {
    // Bytes at or above the largest multiple of the alphabet's size are drawn again, so that
    // every character is equally likely.
    const unsigned limit = 256u - 256u % static_cast<unsigned>(alphabet.size());
    std::string out;
    out.reserve(length);
    while (out.size() < length) {
        unsigned char byte = 0;
        randomBytes(&byte, 1);
        // With 62 characters the limit is 256 - 8 = 248, so bytes 248 to 255 are dropped and the
        // loop draws another. The alphabet must hold 1 to 256 characters here too.
        if (byte < limit) out.push_back(alphabet[byte % alphabet.size()]);
    }
    return out;
}

}  // namespace devserver
