// Login tokens: one per account, replaced by each login and kept across restarts. Only a digest
// of each token is stored, so the database file alone cannot act for anyone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/Database.h"

namespace devserver {

class SessionStore {
public:
    // Creates the sessions table when missing.
    explicit SessionStore(Database& db);

    // A new random token for the account; the account's earlier token stops working.
    std::string open(std::int64_t account, std::int64_t now);
    // The account a token belongs to, if any.
    std::optional<std::int64_t> account(std::string_view token);

private:
    Database& m_db;
};

}  // namespace devserver
