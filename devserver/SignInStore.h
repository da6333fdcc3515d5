// The monthly sign-in of each account: the days signed in the current calendar month and the
// day of the last sign, so that a day is signed once and a new month starts from none.
#pragma once

#include <cstdint>

#include "devserver/Database.h"

namespace devserver {

struct SignInState {
    std::int64_t signedDays = 0;  // days signed this month
    bool signedToday = false;
};

class SignInStore {
public:
    // Creates the table when missing.
    explicit SignInStore(Database& db);

    // The state in month (a number naming the calendar month) on day (the local day).
    SignInState state(std::int64_t account, std::int64_t month, std::int64_t day);
    // Signs day; false when the account has signed that day already.
    bool sign(std::int64_t account, std::int64_t month, std::int64_t day);

private:
    Database& m_db;
};

}  // namespace devserver
