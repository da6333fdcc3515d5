// The player's server copy: the values the game uploads (items, kitchenware, ingredients,
// stars, decorations, money and progress), kept per account so that the next data load returns
// them, and the cumulative VIP diamonds the game reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Database.h"

namespace devserver {

// One value of the server copy: its group ("daoju", "gamedata", ...), its key in the group and
// either a number or, for texts such as the name, a text.
struct PlayerValue {
    std::string group;
    std::string key;
    std::int64_t number = 0;
    std::optional<std::string> text;
};

// Another player as the level results show one: the account and its avatar.
struct OtherPlayer {
    std::int64_t account = 0;
    std::int64_t avatar = 1;
};

class PlayerStore {
public:
    // Creates the tables when missing.
    explicit PlayerStore(Database& db);

    // Stores the values, replacing earlier ones with the same group and key; all or none.
    void save(std::int64_t account, const std::vector<PlayerValue>& values);
    // Every stored value of the account, by group and then by key (numeric keys in number order).
    std::vector<PlayerValue> load(std::int64_t account);
    // True while the account has no stored value (it has never uploaded).
    bool isEmpty(std::int64_t account);

    // Up to limit friends of the account that have stars on a level, in account order, with
    // their uploaded avatar (1 when none was uploaded).
    std::vector<OtherPlayer> friendsWithStars(int level, std::int64_t account, int limit);

    // The cumulative VIP diamonds last reported (0 before any report).
    std::int64_t vipDiamonds(std::int64_t account);
    // Records a report of the cumulative VIP diamonds.
    void setVipDiamonds(std::int64_t account, std::int64_t diamonds);

private:
    Database& m_db;
};

}  // namespace devserver
