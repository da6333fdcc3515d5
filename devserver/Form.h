// The fields of a request body: name=value pairs joined by "&", values percent-encoded.
// Readers check presence, type and range and throw Refusal, which the router answers with
// status 0 and the refusal's message.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace devserver {

// A request the server will not carry out; what() is the message sent back to the game.
class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Form {
public:
    // Decodes a body; throws Refusal for a bad escape, an empty or repeated name.
    static Form parse(std::string_view body);

    // True when the field is present (even with an empty value).
    bool has(const std::string& name) const;
    // The decoded value of a required field, at most maxBytes long, well-formed UTF-8 and free of
    // control characters; throws Refusal otherwise.
    std::string text(const std::string& name, std::size_t maxBytes) const;
    // A required decimal integer within [min, max]; throws Refusal otherwise.
    std::int64_t integer(const std::string& name, std::int64_t min, std::int64_t max) const;

    // Marks the request as sent by this account, once the router has checked its token.
    void authenticate(std::int64_t account) { m_account = account; }
    // The account whose token the request carries; throws Refusal on a path that takes none.
    std::int64_t accountId() const;

private:
    const std::string& required(const std::string& name) const;

    std::map<std::string, std::string> m_fields;
    std::optional<std::int64_t> m_account;
};

// Percent-decodes one value ("+" is a space); nothing when an escape is malformed.
std::optional<std::string> percentDecode(std::string_view encoded);

}  // namespace devserver
