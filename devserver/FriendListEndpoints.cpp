/*
 * Serves the friends screen: paging through the list, deleting friends, finding a player by id,
 * sending a friend request and offering nearby players. Each handler first resolves the account
 * behind the form and then works through the friend store, throwing Refusal for input it will not
 * carry out. Listing and deletion share listPage(), so a deletion answers with the list as it
 * stands afterwards.
 */
#include <algorithm>

#include "devserver/Answer.h"
#include "devserver/Endpoints.h"
#include "devserver/Form.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"

namespace devserver {
namespace {

// Friends on one page of the list, and the pages a list can have at most.
constexpr std::int64_t kCellsPerPage = 10;
// With 10 cells a page, the largest page number starts at entry 990, so no more than 1000 entries
// can be reached.
constexpr std::int64_t kMaxPages = 100;
// Players the nearby list offers.
constexpr int kNearby = 7;
// The longest list of user ids a deletion takes ("id," for every friend).
constexpr std::size_t kMaxDeleteBytes = 1024;
// Login age shown for a player who never logged in: over a week.
constexpr std::int64_t kNeverLoggedIn = 8 * 7 * 86400;

// Page page of the player's list: the player and the friends, most stars first.
std::string listPage(const ServerContext& context, const Account& account, std::int64_t page) {
    std::vector<Profile> list = context.friends.friends(account.id);
    // The player is an entry like the friends, so the total is one more than the friend count when
    // the profile is found.
    if (const auto self = context.friends.profile(account.id)) list.push_back(*self);
    // The stable sort keeps entries with equal stars in their earlier order; the player, appended
    // last, comes after friends with the same stars.
    std::stable_sort(list.begin(), list.end(), [](const Profile& a, const Profile& b) { return a.stars > b.stars; });
    const auto total = static_cast<std::int64_t>(list.size());
    // Both bounds are clamped to the total. With 23 entries, page 3 covers 20 to 22 and sets
    // "zuida_bool" to 1; page 4 has first and end both 23, giving an empty page that is also
    // marked as last.
    const std::int64_t first = std::min(total, (page - 1) * kCellsPerPage);
    const std::int64_t end = std::min(total, first + kCellsPerPage);
    Answer answer = Answer::success();
    JsonObject result = answer.result();
    result.setEmptyArray("haoyou_list").setInt("haoyou_list_count", end - first);
    result.setInt("zuida_bool", end >= total ? 1 : 0).setInt("haoyou_list_zongshulinag", total);
    result.setInt("cell_num", kCellsPerPage);
    for (std::int64_t i = first; i < end; ++i) {
        const Profile& p = list[static_cast<std::size_t>(i)];
        // Seconds since the last login: 0 for the player's own entry, and never negative even if
        // the stored login is later than the clock. A lastLogin of 0 means no login and gets the
        // fixed age.
        const std::int64_t away =
            p.account == account.id ? 0 : (p.lastLogin > 0 ? std::max<std::int64_t>(0, context.now() - p.lastLogin) : kNeverLoggedIn);
        result.appendObject("haoyou_list")
            .setInt("userID", p.account)
            .setText("name", p.name)
            .setInt("level", p.level)
            .setInt("touxiang", p.avatar)
            .setInt("allstars", p.stars)
            .setInt("vip_level", p.vipLevel)
            .setInt("logintime", away);
    }
    return answer.toJson();
}

// The user ids of a deletion list, "12,13," (empty pieces skipped); throws Refusal on anything else.
std::vector<std::int64_t> idsOf(const std::string& text) {
    std::vector<std::int64_t> ids;
    std::size_t start = 0;
    while (start < text.size()) {
        // The last piece may have no comma after it; min() then turns npos into the text's length,
        // so start moves past the end and the loop stops.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string piece = text.substr(start, comma - start);
        if (!piece.empty()) {
            // Ten digits at most always fit in 64 bits, so the stoll below cannot overflow, and
            // the digit check keeps out signs and spaces on which it would behave differently.
            if (piece.size() > 10 || !std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                throw Refusal("好友编号不对");
            }
            ids.push_back(std::stoll(piece));
        }
        start = comma + 1;
    }
    return ids;
}

}  // namespace

void addFriendListEndpoints(Router& router, const ServerContext& context) {
    router.add("user/haoyou_list.lua", [&context](const Form& form) {
        const Account account = context.account(form);
        return listPage(context, account, form.integer("haoyou_list_num", 1, kMaxPages));
    });

    // Ends the friendships with the listed players (others are skipped), then answers page 1.
    router.add("user/haoyou_shanchu.lua", [&context](const Form& form) {
        const Account account = context.account(form);
        // The whole list is parsed before the first friendship ends, so one bad id refuses the
        // request with nothing deleted.
        for (const std::int64_t id : idsOf(form.text("str", kMaxDeleteBytes))) {
            if (id != account.id) context.friends.unfriend(account.id, id);
        }
        return listPage(context, account, 1);
    });

    router.add("user/chazhaohaoyou.lua", [&context](const Form& form) {
        const Account account = context.account(form);
        const std::string typed = form.text("haoyou_id", 16);
        // Text that is not a plain number of up to 10 digits skips the lookup and gets the same
        // answer as an unknown id, as does the player's own id. Text over 16 bytes is already
        // refused by text().
        const bool digits = !typed.empty() && typed.size() <= 10 &&
                            std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; });
        const auto found = digits ? context.friends.profile(std::stoll(typed)) : std::nullopt;
        if (!found || found->account == account.id) throw Refusal("没有找到这位玩家");
        Answer answer = Answer::success();
        answer.result()
            .object("userData")
            .setInt("userID", found->account)
            .setText("name", found->name)
            .setInt("touxiang", found->avatar)
            .setInt("level", found->level);
        return answer.toJson();
    });

    // A friend request to another player, who sees it in the mail's first tab.
    router.add("user/contact_new.lua", [&context](const Form& form) {
        const Account account = context.account(form);
        const std::int64_t other = form.integer("new_contact_userID", 1, kMaxId);
        // Every check throws before addRequest(), so a refused request stores nothing. The friend
        // limit is tested for the sender only, and the pending check covers a request from this
        // player to the other.
        if (other == account.id) throw Refusal("不能添加自己为好友");
        if (!context.accounts.find(other)) throw Refusal("没有找到这位玩家");
        if (context.friends.areFriends(account.id, other)) throw Refusal("你们已经是好友了");
        if (context.friends.friendCount(account.id) >= FriendStore::kMaxFriends) throw Refusal("好友数量已达上限");
        if (context.friends.hasPendingRequest(account.id, other)) throw Refusal("已经发送过好友申请");
        context.friends.addRequest(account.id, other, context.now());
        Answer answer = Answer::success();
        answer.result().setText("message", "好友申请已发送");
        return answer.toJson();
    });

    router.add("user/fujinhaoyou.lua", [&context](const Form& form) {
        const Account account = context.account(form);
        const std::vector<Profile> nearby = context.friends.strangers(account.id, kNearby);
        Answer answer = Answer::success();
        JsonObject result = answer.result();
        // The count is the number of players actually returned, which need not be kNearby.
        result.setEmptyArray("nearby_list").setInt("count", static_cast<std::int64_t>(nearby.size()));
        for (const Profile& p : nearby) {
            result.appendObject("nearby_list")
                .setInt("userID", p.account)
                .setText("name", p.name)
                .setInt("touxiang", p.avatar)
                .setInt("level", p.level);
        }
        return answer.toJson();
    });
}

}  // namespace devserver
