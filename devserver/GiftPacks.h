// The gift packs the server mails (as "xml/libaobiao.xml" has them): what a pack holds, opened
// on the server when its mail is claimed, and the values of the player's copy each reward counts
// into, so that the server books the claim itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/Random.h"

namespace devserver {

// One row of the pack table.
struct GiftPack {
    std::int64_t id = 0;
    std::string_view content;  // "id,count" pairs separated by ";"
    bool random = false;       // a random side ingredient: content gives weights and counts
};

// Every pack, in id order.
const std::vector<GiftPack>& giftPacks();
// The pack with this id, or nothing.
const GiftPack* giftPack(std::int64_t id);

// The "id,count" pairs of a content text, in order; malformed pairs are skipped.
std::vector<std::pair<std::int64_t, std::int64_t>> readContent(std::string_view content);
// Writes pairs back as a content text.
std::string writeContent(const std::vector<std::pair<std::int64_t, std::int64_t>>& pairs);

// What a content yields, as a content text: its pairs, each random pack among them drawn one unit
// at a time into one side ingredient (3 to 12, ids 1003..1012) and its count; a draw that passes
// every weight yields nothing.
std::string openContent(std::string_view content, Random& random);
// What a pack yields: its own content opened; nothing for an unknown or a random pack.
std::optional<std::string> openPack(std::int64_t pack, Random& random);

// A value of the player's copy (group and key) and what a reward adds to it.
struct BookedReward {
    std::string group;
    std::string key;
    std::int64_t delta = 0;
};

// Seconds of possession one unit of a decoration gives (one day).
inline constexpr std::int64_t kDecorationSeconds = 86400;

// The value a reward of count units of id counts into: items 1 to 7, coins (9), diamonds (10),
// ingredients (1001 to 1012) and decorations (2001 and on: their seconds left, by table
// position); nothing for anything else.
std::optional<BookedReward> bookedReward(std::int64_t id, std::int64_t count);
// The key of a decoration's obtained state beside its seconds key (the state "1": obtained, not
// started, which a claim sets when the decoration was not held).
std::string decorationStateKey(const std::string& secondsKey);

}  // namespace devserver
