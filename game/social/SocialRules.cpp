/*
 * Turns server answers into plain rows, and reward ids and counts into texts, pictures and
 * credits, without touching a widget. The readers share one bounded walk over a JSON array and
 * leave a row's defaults in place where a member is missing. Reward ids are sorted by range, which
 * decides the table a name comes from and the picture shown. A pack's content passes through
 * expandContent, so that each random pack is a separate entry, before creditRewardCells draws,
 * credits and describes the entries. The remaining functions are small calculations for friend
 * limits, online texts and cell places.
 */
#include "game/social/SocialRules.h"

#include <algorithm>

#include "game/shell/GameTools.h"
#include "game/shell/PackContent.h"
#include "game/shell/JsonReader.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

namespace socialrules {
namespace {

constexpr int kBaseFriends = 30;
constexpr float kFriendRow = 70;
constexpr int kFirstPack = 5001;
constexpr int kFirstDecoration = 2001;
constexpr int kFirstIngredient = 1001;
constexpr int kLastIngredient = 2000;
constexpr int kLastItem = 10;

std::string cell(const char* table, int id, const char* column) {
    return Singleton<SXmlManage>::getInstance()->getXmlCCStringForName(table, std::to_string(id), column);
}

// The entries of array name in result, at most its count member when that is given.
template <class Read>
void eachEntry(const rapidjson::Value& list, const rapidjson::Value& result, const char* countName, Read read) {
    std::size_t count = list.Size();
    if (const auto declared = json::getInt(result, countName)) {
        // A negative count is raised to 0 before the cast; as an unsigned number it would be huge
        // and let the whole list through. For 5 entries, a count of 3 reads 3, 9 reads 5 and -1
        // reads none.
        count = std::min(count, static_cast<std::size_t>(std::max(0, *declared)));
    }
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        // An entry that is not an object is skipped but still uses up one of the count.
        if (list[i].IsObject()) read(list[i]);
    }
}

std::string times(const std::string& name, int count) { return name + "X" + std::to_string(count); }

}  // namespace

int friendLimit(const UserData& user) {
    const int vip = user.getVIP();
    const auto& table = user.getVipData();
    // VIP levels start at 1 and table rows at 0, so level 2 reads row 1. Level 0 and levels past
    // the table's end get the base of 30.
    if (vip <= 0 || static_cast<std::size_t>(vip) > table.size()) return kBaseFriends;
    return kBaseFriends + table[static_cast<std::size_t>(vip - 1)].viptq_6;
}

int friendsInTotal(int serverTotal, bool selfListed, bool wholeListLoaded) {
    // With a server total of 12: if the player is listed, or pages are still to come, 11 are
    // friends; if the whole list is loaded without him, all 12 are.
    const bool selfCounted = selfListed || !wholeListLoaded;
    return std::max(0, serverTotal - (selfCounted ? 1 : 0));
}

// Both comparisons are strict: at a limit of 30, 29 and 29 pass, and 30 on either side does not.
bool canAddFriend(int loaded, int serverTotal, int limit) { return loaded < limit && serverTotal < limit; }

std::optional<std::vector<YouJianData>> readYouJian(const rapidjson::Value& result, const char* name,
                                                    const char* countName) {
    const rapidjson::Value* list = json::array(result, name);
    // A missing array gives no value, while an empty one gives an empty list, so the caller can
    // tell the two apart.
    if (!list) return std::nullopt;
    std::vector<YouJianData> rows;
    eachEntry(*list, result, countName, [&rows](const rapidjson::Value& v) {
        // The state is not read from the entry, so every row starts as pending.
        YouJianData row;
        json::readInt(v, "userID", row.userID);
        json::readInt(v, "touxiang", row.touxiang);
        json::readString(v, "name", row.name);
        json::readInt(v, "index", row.index);
        rows.push_back(row);
    });
    return rows;
}

std::optional<std::vector<JiangliData>> readJiangli(const rapidjson::Value& result) {
    const rapidjson::Value* list = json::array(result, "email_jiangli");
    if (!list) return std::nullopt;
    std::vector<JiangliData> mails;
    eachEntry(*list, result, "email_jiangli_count", [&mails](const rapidjson::Value& v) {
        JiangliData mail;
        json::readInt(v, "userID", mail.userID);
        json::readString(v, "name", mail.name);
        json::readInt(v, "id", mail.id);
        json::readInt(v, "mailid", mail.mailId);
        json::readInt(v, "num", mail.num);
        json::readString(v, "word", mail.word);
        json::readString(v, "type", mail.type);
        json::readString(v, "libaoname", mail.libaoname);
        mails.push_back(mail);
    });
    return mails;
}

std::vector<LingQu> readLingQu(const rapidjson::Value& result) {
    std::vector<LingQu> entries;
    const rapidjson::Value* list = json::array(result, "lingqulist");
    // Unlike the mail readers, a missing list here is the same as an empty one.
    if (!list) return entries;
    eachEntry(*list, result, "lingqulist_count", [&entries](const rapidjson::Value& v) {
        LingQu entry;
        json::readString(v, "type", entry.type);
        json::readInt(v, "id", entry.id);
        json::readInt(v, "num", entry.num);
        json::readString(v, "content", entry.content);
        json::readInt(v, "change", entry.change);
        entries.push_back(entry);
    });
    return entries;
}

HaoYouData readPlayer(const rapidjson::Value& v) {
    HaoYouData p;
    json::readInt(v, "userID", p.userID);
    json::readString(v, "name", p.name);
    json::readInt(v, "touxiang", p.touxiang);
    json::readInt(v, "level", p.level);
    json::readInt(v, "allstars", p.allstars);
    json::readInt(v, "vip_level", p.vip_level);
    // Whole and fractional numbers are both accepted. Anything else leaves 0 seconds, which
    // onlineText reports as zaixian.
    if (const rapidjson::Value* t = json::member(v, "logintime"); t && t->IsNumber()) p.logintime = t->GetDouble();
    return p;
}

std::vector<HaoYouData> readHaoYou(const rapidjson::Value& result, const char* name, const char* countName) {
    std::vector<HaoYouData> players;
    const rapidjson::Value* list = json::array(result, name);
    if (!list) return players;
    eachEntry(*list, result, countName, [&players](const rapidjson::Value& v) { players.push_back(readPlayer(v)); });
    return players;
}

FriendPage readFriendPage(const rapidjson::Value& result) {
    FriendPage page;
    page.friends = readHaoYou(result, "haoyou_list", "haoyou_list_count");
    json::readInt(result, "zuida_bool", page.last);
    json::readInt(result, "haoyou_list_zongshulinag", page.total);
    json::readInt(result, "cell_num", page.cells);
    return page;
}

std::vector<std::pair<int, int>> readContent(const std::string& content) { return packcontent::read(content); }

std::vector<std::pair<int, int>> expandContent(const std::string& content, const std::function<bool(int)>& isRandomPack) {
    std::vector<std::pair<int, int>> entries;
    for (const auto& [id, count] : readContent(content)) {
        if (isRandomPack(id)) {
            // Each unit of a random pack becomes its own entry because each needs its own draw: if
            // 5003 is random, "5003,3;1001,2" gives 5003 three times with count 1, then 1001 with
            // count 2.
            for (int k = 0; k < count; ++k) entries.emplace_back(id, 1);
        } else {
            entries.emplace_back(id, count);
        }
    }
    return entries;
}

std::optional<std::pair<int, int>> drawRandomPack(const std::string& packContent, int r, int ingredient) {
    int sum = 0;
    // In a random pack the first number of a pair is a weight, not an id. For "40,1;50,3", r = 39
    // gives count 1, r = 40 gives count 3, and r = 95 passes the sum of 90 and gives nothing. The
    // ingredient is handed through unchanged.
    for (const auto& [weight, count] : readContent(packContent)) {
        sum += weight;
        if (r < sum) return std::pair{ingredient, count};
    }
    return std::nullopt;
}

std::string lingQuBubble(const LingQu& entry) {
    if (entry.type == "tili") return words::word("huodetili", {std::to_string(entry.num)});
    if (entry.type == "libao") return {};
    std::string name;
    if (entry.id >= kFirstDecoration) {
        name = cell("xml/zhuangshi.xml", entry.id, "mingcheng");
    } else if (entry.id >= 1 && entry.id <= kLastItem) {
        name = cell("xml/daojubiao.xml", entry.id, "name");
    } else {
        // Ids between the items and the decorations, 11 to 2000, are not announced.
        return {};
    }
    return words::word("huode") + times(name, entry.num);
}

void creditLingQu(UserData& user, const LingQu& entry) {
    // A reward the server booked reaches the model through the answer's changes.
    if (entry.type != "libao" && entry.change == 0) user.addProp(entry.id, entry.num);
}

std::optional<RewardCell> rewardCell(int id, int count) {
    // The ranges are tested from the highest down, so each test relies on the ones before it: a
    // pack id would also pass the decoration test.
    if (id >= kFirstPack) return RewardCell{times(cell("xml/libaobiao.xml", id, "name"), count), "richong/hds5001.png"};
    if (id >= kFirstDecoration) {
        return RewardCell{words::word("zhuangshilingqu", {cell("xml/zhuangshi.xml", id, "mingcheng"), std::to_string(count)}),
                          cell("xml/zhuangshi.xml", id, "tubiao")};
    }
    if (id >= kFirstIngredient && id <= kLastIngredient) {
        // Ingredient ids are table rows plus 1000: id 1005 reads row 5 and shows shouji/sj05.png.
        return RewardCell{times(cell("xml/cailiao.xml", id - 1000, "name"), count),
                          "shouji/sj0" + std::to_string(id - 1000) + ".png"};
    }
    if (id >= 1 && id <= kLastItem) {
        return RewardCell{times(cell("xml/daojubiao.xml", id, "name"), count), "richong/hds" + std::to_string(id) + ".png"};
    }
    return std::nullopt;
}

std::vector<RewardCell> creditRewardCells(UserData& user, const std::vector<std::pair<int, int>>& entries) {
    // Every entry adds exactly one cell, an empty one if nothing was drawn or the id is not shown,
    // so cell k always belongs to entry k.
    std::vector<RewardCell> cells;
    Purchase reward;
    for (const auto& [id, count] : entries) {
        if (id >= kFirstPack && cell("xml/libaobiao.xml", id, "libaotype") == "1") {
            // Both numbers are drawn before the content is looked at, so a pack that yields
            // nothing uses the generator as much as one that pays out.
            const int r = GameTools::random(0, 100);
            const int ingredient = GameTools::random(3, 13);
            const auto drawn = drawRandomPack(cell("xml/libaobiao.xml", id, "content"), r, ingredient);
            // The grant takes the bare ingredient number, while the cell needs the full id:
            // ingredient 3 is shown as 1000 + 3 = 1003. The entry's own count plays no part here,
            // which is why expandContent splits such packs beforehand.
            if (drawn) reward.grants.push_back({Goods::Ingredient, drawn->first, drawn->second});
            cells.push_back(drawn ? rewardCell(kFirstIngredient - 1 + drawn->first, drawn->second).value_or(RewardCell{})
                                  : RewardCell{});
            continue;
        }
        const std::optional<RewardCell> shown = rewardCell(id, count);
        // Only what the popup can show is credited; an unknown id adds an empty cell and no grant.
        if (shown) reward.grants.push_back({Goods::Reward, id, count});
        cells.push_back(shown.value_or(RewardCell{}));
    }
    // The grants are gathered in the loop and handed over in one call, after the last draw.
    user.purchase(reward);
    return cells;
}

std::pair<std::string, int> onlineText(double logintime) {
    // Hours are cut, not rounded: 5 h 59 min still counts as 5 and reads zaixian, 6 h reads
    // gangganglikai with 0 days, 24 h gives 1 day, 167 h gives 6, and 168 h moves on to
    // yizhouyishang.
    const auto hours = static_cast<long long>(logintime / 3600);
    if (hours <= 5) return {"zaixian", 0};
    if (hours <= 23) return {"gangganglikai", 0};
    if (hours <= 167) return {"gangganglikai", static_cast<int>(hours / 24)};
    return {"yizhouyishang", 0};
}

std::string getZaiXian(double logintime) {
    const auto [key, days] = onlineText(logintime);
    // The away text always takes its count: under a day it reads 0 days.
    return key == "gangganglikai" ? words::word(key, {std::to_string(days)}) : words::word(key);
}

// The whole-number division puts cells 0 and 1 in the same row. In a height of 210, cell 0 is at
// 210 - 70 + 25 = 165, cell 2 at 95 and cell 4 at 25.
float friendCellY(int i, float innerHeight) { return innerHeight - static_cast<float>(i / 2 + 1) * kFriendRow + 25; }

// An odd friend still needs a full row: 5 friends take 3 rows, 210 high.
float friendListHeight(int n) { return static_cast<float>((n + 1) / 2) * kFriendRow; }

std::string deletionList(const std::vector<int>& ids) {
    std::string text;
    // The last id keeps its comma too: 7 and 12 give "7,12,", and an empty list gives an empty
    // text.
    for (const int id : ids) text += std::to_string(id) + ",";
    return text;
}

}  // namespace socialrules
