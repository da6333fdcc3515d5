// The rules of the promotion popup, apart from any screen: the rows of "xml/guanggao.xml", which
// promotions are candidates at an opening, their order, and which batch of up to three an
// opening shows. An opening more than six hours after the previous one starts with batch 1;
// openings closer together go on to batch 2 and 3 while there are candidates enough.
#pragma once

#include <optional>
#include <string>
#include <vector>

class SXml;

namespace guanggao {

// The table's path.
inline constexpr const char* kTable = "xml/guanggao.xml";
// Promotion panels the popup's layout holds ("Panel_ggy_1" to "Panel_ggy_9").
inline constexpr int kPanels = 9;
// Seconds between openings after which the batches start again.
inline constexpr int kCycleSeconds = 21600;
// Candidates a batch shows at most.
inline constexpr int kBatchSize = 3;
// The promotion that is never a candidate.
inline constexpr int kDormantId = 3;

// What makes a promotion a candidate.
enum Type {
    kNoVipDiamonds = 1,  // no VIP diamonds bought yet
    kOnDates = 2,        // today's month and day is one of "beizhu"'s pairs
    kBelowVip = 3,       // VIP level below "beizhu"
    kDaysSinceLogin = 4, // at most "beizhu" whole days since the login
    kAlways = 5,
};

// One row of the table.
struct guanggaoData {
    int id = 0;          // promotion number: its panel is "Panel_ggy_<id>"
    std::string name;    // kept, not shown
    int youxianji = 0;   // priority (lower first)
    int type = 0;        // rule (Type)
    std::string beizhu;  // the rule's value
};

// What the candidate rules read at an opening.
struct Moment {
    int now = 0;           // server time
    int dengLuTime = 0;    // server time of the login
    int month = 1;         // of now, local calendar
    int day = 1;
    int vip = 0;           // VIP level
    int vipDiamonds = 0;   // the stored "jileivipzuanshi"
};

// Which batch an opening shows and from which candidate on.
struct Batch {
    int number = 1;     // 1 to 3, stored as "xsggdjb"
    int first = 0;      // index of its first candidate
};

// The rows of a table in file order.
std::vector<guanggaoData> readRows(const SXml& table);
// Whether one of beizhu's "month,day" pairs (separated by ';') is month and day.
bool onDate(const std::string& beizhu, int month, int day);
// Whether a row is a candidate at the moment (its id aside).
bool isCandidate(const guanggaoData& row, const Moment& at);
// The ids of the candidates, sorted by priority (equal priorities keep row order); rows with
// the dormant id or with no panel are left out.
std::vector<int> candidates(const std::vector<guanggaoData>& rows, const Moment& at);
// The batch of an opening at now after one at last (0: none yet) that showed batch shown, with
// n candidates; nothing when the opening shows nothing.
std::optional<Batch> chooseBatch(int now, int last, int shown, int n);

}  // namespace guanggao
