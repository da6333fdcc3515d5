/*
 * Holds the pack table and turns a pack id into rewards that can be booked. Opening a pack parses
 * its content text, replaces each random pack inside it with drawn ingredients, and writes the
 * result back in the same text form. The mail claim code stores that text, reads it again and maps
 * each pair to a group, key and amount. Apart from the random draws, the results depend only on
 * the arguments and the constant table.
 */
#include "devserver/GiftPacks.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace devserver {
namespace {

constexpr std::int64_t kFirstDecoration = 2001;
// Decorations whose seconds an upload can carry (keys 0 to 999).
constexpr std::int64_t kLastDecoration = 3000;
constexpr std::int64_t kFirstIngredient = 1001;
constexpr std::int64_t kLastIngredient = 1012;
// The side ingredients a random pack draws from.
constexpr std::int64_t kFirstSideIngredient = 3;
constexpr std::int64_t kLastSideIngredient = 12;

// Accepts only text that is a number from end to end; empty or overflowing text gives nothing.
std::optional<std::int64_t> number(std::string_view text) {
    std::int64_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

// One random pack's unit: the pair whose weight the draw falls under, or nothing.
std::optional<std::pair<std::int64_t, std::int64_t>> drawUnit(const GiftPack& pack, Random& random) {
    // For pack 5015, draws 0 to 49 give a count of 1, 50 to 79 a count of 2 and 80 to 99 a count
    // of 3.
    const std::int64_t r = random.between(0, 99);
    const std::int64_t ingredient = random.between(kFirstSideIngredient, kLastSideIngredient);
    std::int64_t sum = 0;
    for (const auto& [weight, count] : readContent(pack.content)) {
        sum += weight;
        // The drawn 3 to 12 becomes an item id: 1001 - 1 + 3 = 1003.
        if (r < sum) return std::pair{kFirstIngredient - 1 + ingredient, count};
    }
    return std::nullopt;
}

}  // namespace

// The table is built once and never changes, so the pointers giftPack returns stay valid while the
// program runs.
const std::vector<GiftPack>& giftPacks() {
    static const std::vector<GiftPack> packs{
        {5001, "9,3000;1,2;5,1"},
        {5002, "9,8000;10,10;2,2;2005,3"},
        {5003, "9,20000;10,30;2010,7;1003,20"},
        {5004, "9,3000;1,2;5,1"},
        {5005, "9,8000;10,10;2,2;2005,3"},
        {5006, "9,20000;10,30;2010,7;1003,20"},
        {5007, "9,5000;4,2"},
        {5008, "10,30;2004,3"},
        {5009, "10,80;2016,7"},
        {5010, "9,10000;6,3"},
        {5011, "10,50;7,3;1005,20"},
        {5012, "10,120;2013,7"},
        {5013, "9,2000;1,3;2,3"},
        {5014, "10,60;2001,3;9,10000"},
        {5015, "50,1;30,2;20,3", true},
    };
    return packs;
}

const GiftPack* giftPack(std::int64_t id) {
    const auto& packs = giftPacks();
    const auto it = std::find_if(packs.begin(), packs.end(), [id](const GiftPack& p) { return p.id == id; });
    return it == packs.end() ? nullptr : &*it;
}

// Order matters to callers: a repeated mail claim matches its recorded change ids to the rewards
// by position.
std::vector<std::pair<std::int64_t, std::int64_t>> readContent(std::string_view content) {
    std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
    while (!content.empty()) {
        const std::size_t end = std::min(content.find(';'), content.size());
        const std::string_view piece = content.substr(0, end);
        // The last piece has no ";" after it, so the step is capped at what is left to avoid
        // removing more than the text holds.
        content.remove_prefix(std::min(end + 1, content.size()));
        const std::size_t comma = piece.find(',');
        if (comma == std::string_view::npos) continue;
        const auto id = number(piece.substr(0, comma));
        const auto count = number(piece.substr(comma + 1));
        if (id && count) pairs.emplace_back(*id, *count);
    }
    return pairs;
}

std::string writeContent(const std::vector<std::pair<std::int64_t, std::int64_t>>& pairs) {
    std::string text;
    for (const auto& [id, count] : pairs) {
        if (!text.empty()) text += ';';
        text += std::to_string(id) + ',' + std::to_string(count);
    }
    return text;
}

std::string openContent(std::string_view content, Random& random) {
    std::vector<std::pair<std::int64_t, std::int64_t>> yielded;
    for (const auto& [id, count] : readContent(content)) {
        const GiftPack* inner = giftPack(id);
        // Ordinary ids pass through unchanged, and so do fixed packs, which are not opened a
        // second level down.
        if (!inner || !inner->random) {
            yielded.emplace_back(id, count);
            continue;
        }
        // Each unit is drawn on its own, so "5015,2" can yield two different ingredients, or the
        // same one twice as separate pairs. A count of zero or less yields nothing.
        for (std::int64_t k = 0; k < count; ++k) {
            if (const auto unit = drawUnit(*inner, random)) yielded.push_back(*unit);
        }
    }
    return writeContent(yielded);
}

std::optional<std::string> openPack(std::int64_t pack, Random& random) {
    const GiftPack* row = giftPack(pack);
    // A random pack's pairs are weights and counts; opened directly, "50,1" would be taken for
    // item 50.
    if (!row || row->random) return std::nullopt;
    return openContent(row->content, random);
}

// The same id must keep giving the same key and amount, because a repeated claim works its rewards
// out again from the stored mail or content.
std::optional<BookedReward> bookedReward(std::int64_t id, std::int64_t count) {
    if (id >= 1 && id <= 7) return BookedReward{"daoju", std::to_string(id), count};
    if (id == 9) return BookedReward{"gamedata", "jinbi", count};
    if (id == 10) return BookedReward{"gamedata", "zuanshi", count};
    if (id >= kFirstIngredient && id <= kLastIngredient) {
        return BookedReward{"cailiao", std::to_string(id - (kFirstIngredient - 1)), count};
    }
    // Keys count from 0, so 2005 with count 3 gives key "4" and 259200 seconds. Clamping the count
    // to 24855 days before multiplying keeps the product within an int, and a negative count
    // becomes 0.
    if (id >= kFirstDecoration && id <= kLastDecoration) {
        // The device keeps seconds as a C int.
        const std::int64_t seconds = std::clamp<std::int64_t>(count, 0, INT_MAX / kDecorationSeconds) * kDecorationSeconds;
        return BookedReward{"zhuangshi", std::to_string(id - kFirstDecoration), seconds};
    }
    return std::nullopt;
}

// Takes the key bookedReward returned, not the item id: decoration 2005 has key "4" and state key
// "sj4".
std::string decorationStateKey(const std::string& secondsKey) { return "sj" + secondsKey; }

}  // namespace devserver
