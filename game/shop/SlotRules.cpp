/*
 * Reads the slot machine's plays, picks and books a prize, and moves a reel frame by frame. The
 * table counts plays from 1 and the array from 0, so the number of plays made is also the index of
 * the next one. A Reel gets its digit in start(), and step() then decides only when it appears.
 */
#include "game/shop/SlotRules.h"

#include <algorithm>

#include "game/shell/SXml.h"

namespace slotrules {
namespace {

// Empty entries are skipped, not read as 0: "10,,20" gives 10 and 20, and an empty text gives an
// empty list.
std::vector<int> numbers(const std::string& text) {
    std::vector<int> out;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        if (comma > from) out.push_back(SXml::toInt(std::string_view(text).substr(from, comma - from)));
        from = comma + 1;
    }
    return out;
}

}  // namespace

std::array<Play, kPlays> readPlays(const SXml& table) {
    std::array<Play, kPlays> plays{};
    for (int n = 1; n <= kPlays; ++n) {
        Play& p = plays[static_cast<std::size_t>(n - 1)];
        p.consume = table.getIntFoyID(n, "consume", 0);
        p.jiangli = numbers(table.getStringFoyID(n, "jiangli", ""));
        p.odds = numbers(table.getStringFoyID(n, "odds", ""));
    }
    return plays;
}

int clampPlays(int made) { return std::clamp(made, 0, kPlays); }

int nextCost(const std::array<Play, kPlays>& plays, int made) {
    const int n = clampPlays(made);
    return n >= kPlays ? 0 : plays[static_cast<std::size_t>(n)].consume;
}

int nextLeast(const std::array<Play, kPlays>& plays, int made) {
    const int n = clampPlays(made);
    if (n >= kPlays) return 0;
    const Play& p = plays[static_cast<std::size_t>(n)];
    return p.jiangli.empty() ? 0 : p.jiangli.front();
}

int pickPrize(const Play& play, int r) {
    const std::size_t entries = std::min(play.jiangli.size(), play.odds.size());
    int sum = 0;
    for (std::size_t i = 0; i < entries; ++i) {
        // With odds 50, 30, 20 and r = 50, the sums run 50, 80: 50 does not exceed 50, so the
        // second prize is picked.
        sum += play.odds[i];
        if (sum > r) return play.jiangli[i];
    }
    return 0;
}

Purchase playPurchase(const Play& play, int prize) {
    Purchase p;
    p.diamonds = play.consume;
    p.grants.push_back({Goods::Diamonds, 0, prize});
    p.settled = true;
    return p;
}

std::array<int, kReels> digits(int prize) {
    const int shown = std::clamp(prize, 0, 99999);
    return {shown / 10000, shown / 1000 % 10, shown / 100 % 10, shown / 10 % 10, shown % 10};
}

// Heights and digits stay as they are, so the reel sets off from the picture it shows.
void Reel::start(int targetDigit) {
    stopped = false;
    speed = 1.0f;
    turns = 0;
    target = std::clamp(targetDigit, 0, 9);
}

bool Reel::step() {
    if (stopped) return false;
    // Speeds up until turnsToMake() is reached, then slows by the same 0.3 a frame; turns does not
    // fall during a spin, so the slowing lasts until the stop.
    speed += turns < turnsToMake() ? 0.3f : -0.3f;
    if (speed <= 0.0f) {
        // Label 1 settles on the target in the window, label 2 above it.
        stopped = true;
        y = {65.0f, kTop};
        digit = {target, 0};
        return true;
    }
    const int lower = y[0] <= y[1] ? 0 : 1;
    y[static_cast<std::size_t>(lower)] -= speed;
    // The upper label is placed from the lower one, so the gap stays 142 even after a wrap that
    // overshot kBottom.
    y[static_cast<std::size_t>(1 - lower)] = y[static_cast<std::size_t>(lower)] + kCellHeight;
    for (int k = 0; k < 2; ++k) {
        auto i = static_cast<std::size_t>(k);
        if (y[i] > kBottom) continue;
        // The two labels show alternate digits, so each one moves on by 2 when it wraps.
        digit[i] = (digit[i] + 2) % 10;
        y[i] = kTop;
        // A turn is counted when label 2 comes round to 0. One turn into the slowing, the target
        // is put on the labels.
        if (k == 1 && digit[i] == 0) {
            ++turns;
            if (turns == turnsToMake() + 1) digit = {target, (target + 1) % 10};
        }
    }
    return false;
}

}  // namespace slotrules
