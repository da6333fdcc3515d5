// What the endpoint handlers share: the clock and the stores, and the checks every request
// that names an account makes.
#pragma once

#include <cstdint>
#include <string>

#include "devserver/AccountStore.h"
#include "devserver/ChestStore.h"
#include "devserver/Clock.h"
#include "devserver/FestivalStore.h"
#include "devserver/FriendStore.h"
#include "devserver/MailStore.h"
#include "devserver/ManorStore.h"
#include "devserver/MarketStore.h"
#include "devserver/PlayerStore.h"
#include "devserver/Random.h"
#include "devserver/RechargeStore.h"
#include "devserver/SessionStore.h"
#include "devserver/SevenDayStore.h"
#include "devserver/SignInStore.h"
#include "devserver/SlotStore.h"
#include "devserver/StealStore.h"

namespace devserver {

class Form;

// Largest account id and install number the game can send (its numbers are C ints).
inline constexpr std::int64_t kMaxId = 2147483647;
// Seconds after registration during which an account counts as a new player (11 days).
inline constexpr std::int64_t kNewPlayerPeriod = 950400;

struct ServerContext {
    Clock clock;
    // The file the stores keep their tables in, for reads that must see one state of it.
    Database& db;
    AccountStore& accounts;
    PlayerStore& players;
    RechargeStore& recharges;
    SevenDayStore& sevenDays;
    FriendStore& friends;
    MailStore& mail;
    SessionStore& sessions;
    ManorStore& manors;
    ChestStore& chests;
    SlotStore& slots;
    StealStore& steals;
    SignInStore& signIns;
    MarketStore& market;
    FestivalStore& festivals;
    // Whether a festival runs (over each calendar month).
    bool festival = false;
    // The secret of the payment side's reports (empty: every report is refused).
    std::string paySecret;
    // The server's one generator, for draws made by the endpoints (gift packs opened on a claim).
    Random& random;

    // The account the request's token belongs to; throws Refusal when the "userID" field is
    // missing or malformed or the account is unknown (the router has checked that the field
    // names the token's account).
    Account account(const Form& form) const;
    // The current time in seconds.
    std::int64_t now() const { return clock(); }
    // The local calendar day of now().
    std::int64_t today() const { return localDay(now()); }
    // True during the new-player period after the account's registration.
    bool isNewPlayer(const Account& a) const { return now() < a.createdAt + kNewPlayerPeriod; }
};

}  // namespace devserver
