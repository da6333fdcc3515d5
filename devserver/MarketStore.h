// The mystery market of each account, kept by the server: the period its pages were drawn for,
// the eighteen slots (page 1 slots 1 to 6, then pages 2 and 3), each a row of that page's table
// and a bought flag, and the paid refreshes made today. The pages are drawn again once a new
// period of the server clock begins and on a paid refresh; a slot is sold once.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "devserver/Database.h"
#include "devserver/Random.h"

namespace devserver {

// Seconds of a refresh period, pages, slots a page, and paid refreshes a day.
inline constexpr std::int64_t kMarketInterval = 10800;
inline constexpr int kMarketPages = 3;
inline constexpr int kMarketSlotsPerPage = 6;
inline constexpr std::int64_t kMarketRefreshesPerDay = 50;

struct MarketSlot {
    std::int64_t id = 0;  // row of the page's table; 0 = empty
    bool bought = false;
};

struct MarketOffer {
    std::int64_t period = 0;  // the period the pages were drawn for (0 before the first draw)
    bool drawn = false;       // false until the first draw
    std::array<MarketSlot, kMarketPages * kMarketSlotsPerPage> slots{};
};

// What a purchase of a slot did.
enum class MarketSale { Sold, AlreadySold, Empty };

class MarketStore {
public:
    // Creates the tables when missing.
    MarketStore(Database& db, Random& random);

    // The offer as stored (not drawn again).
    MarketOffer offer(std::int64_t account);
    // The offer of now's period, drawn first when the stored one is of another period.
    MarketOffer current(std::int64_t account, std::int64_t now);
    // A paid refresh on day: new pages for now's period; none when the day's refreshes are used.
    std::optional<MarketOffer> refresh(std::int64_t account, std::int64_t now, std::int64_t day);
    // Sells slot (1 to 6) of page (0 to 2) of the stored pages, once.
    MarketSale buy(std::int64_t account, int page, int slot);
    // The paid refreshes made on day.
    std::int64_t refreshes(std::int64_t account, std::int64_t day);
    // The rows of page's table (0 to 2) that the draws pick from: ids 1 to this.
    static int pageRows(int page);

private:
    // Draws six different rows of each page's table for the period and stores them.
    MarketOffer draw(std::int64_t account, std::int64_t period);

    Database& m_db;
    Random& m_random;
};

}  // namespace devserver
