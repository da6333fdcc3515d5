// The account password kept on the device under the store key "password". It is written in the
// protected form of StoredSecret, never as typed; a value that an older version stored as plain
// text is still read, and the next write replaces it with the protected form.
#pragma once

#include <optional>
#include <string>

class StoredPassword {
public:
    StoredPassword() = delete;

    // The stored password as the server expects it ("" when none is stored).
    static std::string load();
    // Stores password in the protected form (and flushes the store).
    static void save(const std::string& password);

    // The protected form of password.
    static std::string protect(const std::string& password);
    // The password inside a protected form, or nothing when stored is not one (a plain value of
    // an older version, say).
    static std::optional<std::string> reveal(const std::string& stored);
};
