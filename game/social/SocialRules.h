// The rules of the mail and friends screens, apart from their widgets: the friend limit, the
// reading of the list answers (never more entries than an answer holds), the reordering of
// settled rows, the crediting of claimed mail and of a reward popup's cells, the random
// ingredient packs, the friends' online texts and the cells' places.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

class UserData;

// One row of the mail's tabs 0, 1 and 2.
struct YouJianData {
    int userID = 0;
    int touxiang = 1;   // avatar number
    std::string name;
    int state = 0;      // 0 pending, 1 in flight, else the server's value (2 accepted, 3 ignored)
    int index = 0;      // the server's index of a tab-2 friend
};

// One system mail.
struct JiangliData {
    int userID = 0;
    std::string name;
    std::string word;       // text message
    int id = 0;             // reward id; the thief's avatar on a theft notice
    int num = 1;            // count
    int state = 0;          // 0 claimable, 1 in flight, 4 claimed, else the server's value
    std::string type;       // "toucai": a theft notice
    std::string libaoname;  // gift pack's name
    int mailId = 0;         // the server's id of the mail ("mailid"; 0 when not sent)
};

// One friend or nearby player.
struct HaoYouData {
    int userID = 0;
    std::string name;
    double logintime = 0;  // seconds since the last login
    int touxiang = 1;      // avatar number
    int level = 1;
    int allstars = 0;      // stars earned
    int vip_level = 0;
};

// One entry of a claim answer's "lingqulist".
struct LingQu {
    std::string type;     // "tili", "libao" or another kind of reward
    int id = 0;
    int num = 0;
    std::string content;  // a pack's content, empty when absent
    int change = 0;       // the server's change that credits it ("change"; 0: the device credits it)
};

// One cell of the reward popup: what it shows, after crediting it.
struct RewardCell {
    std::string text;   // empty: the template's text stays
    std::string image;  // empty: the template's picture stays
};

// One page of the friends list answer.
struct FriendPage {
    std::vector<HaoYouData> friends;
    int last = 0;    // zuida_bool: 1 on the last page
    int total = 0;   // haoyou_list_zongshulinag
    int cells = 0;   // cell_num
};

namespace socialrules {

// Friends a player may have: 30, and the extra of the player's VIP level row.
int friendLimit(const UserData& user);
// Friends in the server's total of the list, which counts the player himself (his own entry
// stands in the list): one less, unless the whole list is loaded without him.
int friendsInTotal(int serverTotal, bool selfListed, bool wholeListLoaded);
// Whether another friend may be added: below the limit both in the loaded list and on the server
// (both counting friends only).
bool canAddFriend(int loaded, int serverTotal, int limit);

// The first count entries of the array name of result (never more than it holds) as rows;
// nothing when the array is missing.
std::optional<std::vector<YouJianData>> readYouJian(const rapidjson::Value& result, const char* name,
                                                    const char* countName);
std::optional<std::vector<JiangliData>> readJiangli(const rapidjson::Value& result);
std::vector<LingQu> readLingQu(const rapidjson::Value& result);
// One player entry ({userID, name, touxiang, level, ...}); members missing keep their defaults.
HaoYouData readPlayer(const rapidjson::Value& entry);
std::vector<HaoYouData> readHaoYou(const rapidjson::Value& result, const char* name, const char* countName);
// A friends-list answer with status 1 as a page.
FriendPage readFriendPage(const rapidjson::Value& result);

// Every row in flight (state 1) takes state and moves to the end, taken from the last to the first.
template <class Row>
void settleInFlight(std::vector<Row>& rows, int state) {
    for (std::size_t i = rows.size(); i-- > 0;) {
        if (rows[i].state != 1) continue;
        Row row = rows[i];
        row.state = state;
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
        rows.push_back(row);
    }
}

// A content text "id,count;id,count" as pairs; malformed pairs are skipped.
std::vector<std::pair<int, int>> readContent(const std::string& content);
// The pairs of a content with each random-ingredient pack (isRandomPack) expanded into count
// entries of count 1.
std::vector<std::pair<int, int>> expandContent(const std::string& content, const std::function<bool(int)>& isRandomPack);
// The ingredient and count a random pack yields for the draw r (0..99) and the ingredient draw
// (3..12): nothing when r passes every weight of the pack's content.
std::optional<std::pair<int, int>> drawRandomPack(const std::string& packContent, int r, int ingredient);

// What a claim entry is announced with: the bubble's text, or empty; packs open the popup.
std::string lingQuBubble(const LingQu& entry);
// Credits one entry of a claim answer (packs are credited by their popup, not here).
void creditLingQu(UserData& user, const LingQu& entry);
// What a reward popup cell shows for count units of id (not a random pack), or nothing for an
// id the popup does not show.
std::optional<RewardCell> rewardCell(int id, int count);
// Credits the reward popup's cells (count units of id each) in one write and says what each
// shows; random packs draw from the process-wide generator, in the cells' order.
std::vector<RewardCell> creditRewardCells(UserData& user, const std::vector<std::pair<int, int>>& entries);

// The key of the friend's online text and the number it is filled with (0: not filled).
std::pair<std::string, int> onlineText(double logintime);
// The online text as shown.
std::string getZaiXian(double logintime);

// The y of row cell i (two to a row, 70 high) in a list of inner height.
float friendCellY(int i, float innerHeight);
// The inner height of a list of n friends.
float friendListHeight(int n);
// The deletion body's "str": each id followed by ",".
std::string deletionList(const std::vector<int>& ids);

}  // namespace socialrules
