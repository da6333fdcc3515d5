// Friendships and friend requests between accounts, and the public profile of a player as the
// friends screens show it (built from the values the player last uploaded).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Database.h"

namespace devserver {

// A player as friend lists show one.
struct Profile {
    std::int64_t account = 0;
    std::string name;            // nickname uploaded, else the account name
    std::int64_t avatar = 1;     // touxiang
    std::int64_t level = 1;      // highest unlocked level
    std::int64_t stars = 0;      // allstars
    std::int64_t vipLevel = 0;   // vip_level
    std::int64_t lastLogin = 0;  // time of the last login (0: never)
};

// One pending friend request.
struct FriendRequest {
    std::int64_t id = 0;
    std::int64_t from = 0;
};

class FriendStore {
public:
    // Friends an account may have at most (30 and the highest VIP level's 30 more).
    static constexpr std::int64_t kMaxFriends = 60;

    // Creates the tables when missing.
    explicit FriendStore(Database& db);

    // The profile of an account, if it exists.
    std::optional<Profile> profile(std::int64_t account);
    // The friends of an account, most stars first, then by account.
    std::vector<Profile> friends(std::int64_t account);
    // Number of friends of an account.
    std::int64_t friendCount(std::int64_t account);
    // True when the two accounts are friends.
    bool areFriends(std::int64_t a, std::int64_t b);
    // Ends the friendship of a and b (both sides); false when there was none.
    bool unfriend(std::int64_t a, std::int64_t b);
    // Up to limit accounts that are neither the account nor its friends, last logged in first.
    std::vector<Profile> strangers(std::int64_t account, int limit);

    // Records a pending request from one account to another.
    void addRequest(std::int64_t from, std::int64_t to, std::int64_t now);
    // True when a request from one account to the other is pending.
    bool hasPendingRequest(std::int64_t from, std::int64_t to);
    // The pending requests to an account, oldest first.
    std::vector<FriendRequest> pendingRequests(std::int64_t to);
    // True while a request to the account is pending.
    bool hasRequests(std::int64_t to);
    // Settles a request: state 2 accepted (the two become friends, and a request between them
    // the other way goes with it), 3 ignored.
    void settleRequest(const FriendRequest& request, std::int64_t to, int state, std::int64_t now);

private:
    Database& m_db;
};

}  // namespace devserver
