// The mystery market's rules, apart from its screen: the goods of its three tables, the refresh
// period on the server clock, the VIP gates of pages 2 and 3, the slot names the purchase
// sends, and what a purchase charges and credits.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

class SXml;
class UserData;
struct VIPData;

// One row of "xml/jishi_1.xml" to "xml/jishi_3.xml".
struct jishiData {
    int type = 0;     // 1 ingredient, 2 item, 3 decoration
    int propid = 0;   // the ingredient, item or decoration id
    std::string name;  // name shown
    int num = 0;      // units, or days of a decoration
    int jinbi = 0;    // price in coins (0: not sold for coins)
    int zuanshi = 0;  // price in diamonds (0: not sold for diamonds)
};

namespace shenmirules {

// Pages, slots a page, and the paid refresh's price and daily count.
inline constexpr int kPages = 3;
inline constexpr int kSlotsPerPage = 6;
inline constexpr int kRefreshPrice = 5;
inline constexpr int kRefreshesPerDay = 50;

// The goods of a page's table by row id.
std::map<int, jishiData> readPage(const SXml& table);
// The table of page (0 to 2): "xml/jishi_<page + 1>.xml".
std::string tableName(int page);

// The refresh period the clock is in; none when the interval is not positive (no periods).
std::optional<int> period(int now, int interval);
// Seconds until the next period (interval - now mod interval); 0 without periods.
int secondsLeft(int now, int interval);
// Whether the offer is of an earlier period than the clock's (the red dot and the timed refresh).
bool refreshDue(int now, int interval, int lastPeriod);

// Whether the player's VIP level opens page (0 to 2): page 0 always; page 1 needs privilege 7
// and page 2 privilege 8 of the VIP row (the row of VIP 1 at level 0).
bool vipAllows(int page, int vip, const std::vector<VIPData>& rows);
// The words key of the bubble of a page the VIP level does not open.
std::string vipBubble(int page);

// The model's slot (0 to 17) of page (0 to 2) and slot (1 to 6); none outside them.
std::optional<int> slotOf(int page, int slot);
// The purchase's "index" value of page (0 to 2) and slot (1 to 6): "3", "s3" or "ss3".
std::string indexParam(int page, int slot);

// What a good costs: coins when it is sold for coins, else diamonds; amount 0 when it is sold
// for neither.
struct Price {
    bool coins = false;
    int amount = 0;
};
Price priceOf(const jishiData& row);
// Charges the price and credits the good (units of an ingredient or item, days of a decoration).
void sell(UserData& user, const jishiData& row);

}  // namespace shenmirules
