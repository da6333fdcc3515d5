// Secrets kept on the device (the account password, the login token) are written to the store
// in a protected form, never as they are: a marker naming the kind, then hex of the bytes masked
// with a digest stream of the kind's label, then a short check.
//
// The protection is obfuscation, not encryption: everything needed to undo it is in this code on
// the same device. It keeps the secrets out of plain sight in the store file and its backups;
// it does not stand up to someone who reads this code.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// One kind of stored secret: its marker (which also versions the form) and its mask label.
struct SecretKind {
    std::string_view marker;
    std::string_view label;
};

class StoredSecret {
public:
    StoredSecret() = delete;

    // The protected form of text.
    static std::string protect(const SecretKind& kind, const std::string& text);
    // The text inside a protected form of this kind, or nothing when stored is not one.
    static std::optional<std::string> reveal(const SecretKind& kind, const std::string& stored);
};
