#include "game/social/StoredPassword.h"

#include "game/shell/Singleton.h"
#include "game/shell/StoredSecret.h"
#include "game/shell/UserData.h"

namespace {

// Version 1 of the password's protected form; the label separates this use of the digest from
// any other and is not a secret.
constexpr SecretKind kPassword{"pw1:", "huoguo stored password"};

}  // namespace

std::string StoredPassword::protect(const std::string& password) { return StoredSecret::protect(kPassword, password); }

std::optional<std::string> StoredPassword::reveal(const std::string& stored) {
    return StoredSecret::reveal(kPassword, stored);
}

std::string StoredPassword::load() {
    const std::string stored = Singleton<UserData>::getInstance()->getStoredPassword();
    return reveal(stored).value_or(stored);
}

void StoredPassword::save(const std::string& password) {
    Singleton<UserData>::getInstance()->setStoredPassword(protect(password));
}
