// Answers of the local server that the map guides' tests give: a decoration draw and a page of
// the friend list.
#pragma once

#include <string>

namespace tutorial::testing {

// A single decoration draw's answer with a prize row of "xml/prize_zs.xml" (row 13 holds
// decoration 2001), or a refusal.
inline std::string drawAnswer(int status, int prize = 13) {
    return R"({"result":{"status":)" + std::to_string(status) +
           R"(,"message":"ok","time":1000000,"sccjcs":0,"sccjtime":2000000,"zscjtime":2000000,"zscjcs":0,)"
           R"("lengthID":1,"prizeID_table":[)" + std::to_string(prize) + R"(],"caozuo":4}})";
}

// A friend list page of count friends (user ids 100 up), with the player itself (user id 42,
// most stars) listed first when withSelf, as the server ranks it among its friends.
inline std::string friendsAnswer(int count, bool withSelf = false) {
    std::string list;
    if (withSelf) {
        list = R"({"userID":42,"name":"me","level":20,"touxiang":1,"allstars":60,"vip_level":0,"logintime":0})";
        count += 1;
    }
    for (int i = withSelf ? 1 : 0; i < count; ++i) {
        list += std::string(i ? "," : "") + R"({"userID":)" + std::to_string(100 + i - (withSelf ? 1 : 0)) +
                R"(,"name":"p","level":3,"touxiang":1,"allstars":2,"vip_level":0,"logintime":0})";
    }
    return R"({"result":{"status":1,"haoyou_list":[)" + list + R"(],"haoyou_list_count":)" + std::to_string(count) +
           R"(,"zuida_bool":1,"haoyou_list_zongshulinag":)" + std::to_string(count) + R"(,"cell_num":10}})";
}

}  // namespace tutorial::testing
