// Player accounts: registered and guest accounts with salted password hashes, the install
// number each account last logged in from, and its registration time. A guest's password is
// derived from its install number and a random key the server keeps, so every guest login of
// an install gets the same account and password while the server stores only the hash.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/Database.h"
#include "devserver/Password.h"

namespace devserver {

struct Account {
    std::int64_t id = 0;
    std::string username;
    std::int64_t createdAt = 0;
    std::optional<std::int64_t> loginUuid;  // install number of the last login, none before one
};

enum class LoginOutcome { success, unknownAccount, wrongPassword };

struct LoginResult {
    LoginOutcome outcome = LoginOutcome::unknownAccount;
    Account account;
};

struct GuestLogin {
    Account account;
    std::string password;  // the guest account's password, sent back with each guest login
};

class AccountStore {
public:
    // Creates the accounts table when missing; passwords are hashed with this many iterations.
    AccountStore(Database& db, int passwordIterations);

    // Creates an account; nothing when the name is taken.
    std::optional<Account> create(std::string_view username, std::string_view password, std::string_view mail,
                                  std::int64_t now);
    // Checks name and password; on success records the install number and the login time.
    LoginResult login(std::string_view username, std::string_view password, std::int64_t uuid, std::int64_t now);
    // The guest account of an install number, made on its first use, and its password.
    GuestLogin guestLogin(std::int64_t uuid, std::int64_t now);
    // The stand-in account of a channel's user (channel, the user's id there), made on its
    // first login; records the install number and the login time.
    Account channelLogin(std::string_view channel, std::string_view channelUser, std::int64_t uuid,
                         std::int64_t now);
    // The account with this id, if any.
    std::optional<Account> find(std::int64_t id);

private:
    std::optional<Account> findGuest(std::int64_t uuid);
    // The account linked to a channel's user, if any.
    std::optional<std::int64_t> channelAccount(std::string_view channel, std::string_view channelUser);
    // Inserts an account; nothing when the name is taken.
    std::optional<std::int64_t> insert(std::string_view username, const PasswordHash& hash, std::string_view mail,
                                       std::optional<std::int64_t> guestUuid, std::int64_t now);
    // The password of the guest account of an install number.
    std::string guestPassword(std::int64_t uuid) const;
    // True when password is the account's.
    bool matches(std::int64_t id, std::string_view password);
    void setPassword(std::int64_t id, std::string_view password);
    void recordLogin(std::int64_t id, std::int64_t uuid, std::int64_t now);

    Database& m_db;
    int m_iterations;
    std::string m_guestKey;
};

}  // namespace devserver
