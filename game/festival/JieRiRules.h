// The festival packs' rules, apart from their screen: the three tiers of "xml/jierilibao.xml",
// the tier shown for a number of tiers claimed, and what a cell of a pack's content shows.
#pragma once

#include <optional>
#include <string>

class SXml;

namespace jierirules {

inline constexpr int kTiers = 3;

// One tier of the festival packs.
struct Tier {
    int number = 0;   // 1 to 3
    int needpay = 0;  // yuan recharged during the festival that unlock it
    int wuping = 0;   // gift pack id of "xml/libaobiao.xml"
};
// The tier to show once claimed tiers are claimed: tier claimed + 1, nothing above the last.
std::optional<Tier> nextTier(const SXml& table, int claimed);
// Whether the pack of a tier can be claimed with paid yuan recharged.
inline bool claimable(const Tier& tier, int paid) { return paid >= tier.needpay; }

// What one cell of a pack's content shows; an empty text or image leaves the layout's.
struct Cell {
    std::string name;
    std::string image;
    std::string count;
    float imageScale = 1.0f;
};
// The tables a cell reads.
struct Tables {
    const SXml& packs;        // "xml/libaobiao.xml"
    const SXml& decorations;  // "xml/zhuangshi.xml"
    const SXml& ingredients;  // "xml/cailiao.xml"
    const SXml& items;        // "xml/daojubiao.xml"
};
// The cell of reward id with its count, the cell index (0 the first); nothing for an id of no
// kind (the cell stays as laid out). daysText formats a decoration's days.
std::optional<Cell> cellOf(const Tables& tables, int id, int count, int index, const std::string& daysText);

}  // namespace jierirules
