// The player's server copy: the values the game uploads (items, kitchenware, ingredients,
// stars, decorations, money and progress), kept per account so that the next data load returns
// them, the cumulative VIP diamonds the game reports and the gifts claimed once per account.
//
// The server changes some of these values itself (a theft, a manor harvest, a mail claim, a
// price): each such change is applied to the copy and numbered in a book of changes. The device
// says which changes its values already hold (every one up to its "rev", and those it took from
// an answer since); an upload's absolute count gets the changes it does not hold added, so the
// upload neither undoes a change nor counts it twice.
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

// One change the server made to a value of a player's copy.
struct ServerChange {
    std::int64_t id = 0;  // its number: later changes have greater numbers
    std::string group;
    std::string key;
    std::int64_t delta = 0;
};

// The changes a device's values hold: every one up to rev, and those numbered in taken.
struct DeviceBasis {
    std::int64_t rev = 0;
    std::vector<std::int64_t> taken;
};

// A device's number for one of its uploads: device is the device's own id, seq grows with each
// upload it makes (0: an upload without a number).
struct UploadNumber {
    std::int64_t device = 0;
    std::int64_t seq = 0;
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

    // Stores the values of an upload made from basis, replacing earlier ones with the same group
    // and key; each number first gets the changes basis does not hold added; the upload's number
    // is recorded as the device's last applied one; all or none.
    void save(std::int64_t account, const std::vector<PlayerValue>& values, const DeviceBasis& basis,
              const UploadNumber& number = {});
    // The greatest upload number of the device applied to the account's copy (0 when none), so
    // that a device whose answer was lost knows which of its uploads the values hold.
    std::int64_t lastUpload(std::int64_t account, std::int64_t device);
    // Adds delta to one value of the copy (0 when missing) and books the change; its number.
    // Call it inside a write transaction, with the write the change belongs to.
    std::int64_t change(std::int64_t account, std::string_view group, std::string_view key, std::int64_t delta);
    // Sets one number of the copy without booking a change (a value the device follows by its
    // own rule, as a decoration's obtained state); inside the write it belongs to.
    void set(std::int64_t account, std::string_view group, std::string_view key, std::int64_t number);
    // One stored number (0 when missing).
    std::int64_t number(std::int64_t account, std::string_view group, std::string_view key);
    // The changes basis does not hold, oldest first.
    std::vector<ServerChange> changesSince(std::int64_t account, const DeviceBasis& basis);
    // The number of the account's last change (0 when none).
    std::int64_t lastChange(std::int64_t account);
    // Every stored value of the account, by group and then by key (numeric keys in number order).
    std::vector<PlayerValue> load(std::int64_t account);
    // True while the account has no stored value (it has never uploaded).
    bool isEmpty(std::int64_t account);

    // Up to limit friends of the account that have stars on a level, in account order, with
    // their uploaded avatar (1 when none was uploaded).
    std::vector<OtherPlayer> friendsWithStars(int level, std::int64_t account, int limit);

    // Records the claim of a gift named name (e.g. a VIP level's); false when the account
    // claimed it before, on any device.
    bool claimOnce(std::int64_t account, std::string_view name);
    // Whether the account has claimed the gift named name.
    bool claimed(std::int64_t account, std::string_view name);

    // The cumulative VIP diamonds last reported (0 before any report).
    std::int64_t vipDiamonds(std::int64_t account);
    // Records a report of the cumulative VIP diamonds.
    void setVipDiamonds(std::int64_t account, std::int64_t diamonds);

private:
    Database& m_db;
};

}  // namespace devserver
