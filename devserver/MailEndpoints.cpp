#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devserver/Answer.h"
#include "devserver/Endpoints.h"
#include "devserver/Form.h"
#include "devserver/GiftPacks.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"

namespace devserver {
namespace {

// Row states the mail answers carry: accepted, ignored (tabs 0 and 1).
constexpr int kAccepted = 2;
constexpr int kIgnored = 3;
// The largest row position a request may name.
constexpr std::int64_t kMaxIndex = 10000;
// A friend's stamina gift reaches its receiver as mail of one small stamina pack.
constexpr std::int64_t kStaminaPack = 6;
// Gift packs that can be mailed.
constexpr std::int64_t kFirstPack = 5001;
constexpr std::int64_t kLastPack = 5015;
// The daily tiers' packs (first tier; the other edition's table has its own), the first-recharge
// gift and the bundles' packs with their prices in diamonds.
constexpr std::int64_t kFirstTierPack = 5001;
constexpr std::int64_t kFirstTierPackIos = 5004;
constexpr std::int64_t kFirstRechargePack = 5014;
constexpr std::array<std::pair<std::int64_t, std::int64_t>, 3> kBundlePrices{{{5010, 100}, {5011, 200}, {5012, 300}}};
constexpr const char* kGameSender = "系统";
constexpr const char* kNoSuchPack = "没有这个礼包";

// One row of a tab-0 / tab-1 list.
void addPerson(JsonObject row, const Profile& p) {
    row.setInt("userID", p.account).setInt("touxiang", p.avatar).setText("name", p.name);
}

std::string name(const ServerContext& context, std::int64_t account) {
    // An account without a profile gives an empty name, not a refusal.
    const auto p = context.friends.profile(account);
    return p ? p->name : std::string();
}

std::string mailList(const ServerContext& context, const Account& account, const std::string& type) {
    Answer answer = Answer::success();
    JsonObject result = answer.result();
    std::int64_t count = 0;
    if (type == "jiahaoyou" || type == "zengtili") {
        const std::string key = "email_" + type;
        result.setEmptyArray(key);
        std::vector<std::int64_t> senders;
        if (type == "jiahaoyou") {
            for (const FriendRequest& r : context.friends.pendingRequests(account.id)) senders.push_back(r.from);
        } else {
            for (const StaminaGift& g : context.mail.pendingGifts(account.id)) senders.push_back(g.from);
        }
        for (const std::int64_t from : senders) {
            Profile sender;
            sender.account = from;
            addPerson(result.appendObject(key), context.friends.profile(from).value_or(sender));
            ++count;
        }
        result.setInt(key + "_count", count);
    } else if (type == "miantili") {
        // Friends who have not had a gift from the player today; the index is the friend's id.
        result.setEmptyArray("haoyou_list");
        for (const Profile& p : context.friends.friends(account.id)) {
            if (context.mail.sentGift(account.id, p.account, context.today())) continue;
            JsonObject row = result.appendObject("haoyou_list");
            row.setInt("index", p.account);
            addPerson(row, p);
            ++count;
        }
        result.setInt("haoyou_list_count", count);
    } else if (type == "xitongyoujian") {
        result.setEmptyArray("email_jiangli");
        for (const SystemMail& m : context.mail.pendingMail(account.id)) {
            result.appendObject("email_jiangli")
                .setInt("mailid", m.id)
                .setInt("userID", m.from)
                .setText("name", m.name)
                .setInt("id", m.reward)
                .setInt("num", m.count)
                .setText("word", m.word)
                .setText("type", m.type)
                .setText("libaoname", m.packName);
            ++count;
        }
        result.setInt("email_jiangli_count", count);
    } else {
        throw Refusal("没有这种邮件");
    }
    return answer.toJson();
}

// Settles one pending request or gift (accept / ignore); the caller has checked the account.
void settle(const ServerContext& context, const Account& account, bool request, std::int64_t id, std::int64_t from,
            int state) {
    if (request) {
        // settleRequest checks by itself that the request is still pending, so nothing is tested
        // here.
        context.friends.settleRequest({id, from}, account.id, state, context.now());
    } else if (context.mail.settleGift(id, state) && state == kAccepted) {
        // Runs only when settleGift moved the gift out of its pending state, so accepting the same
        // gift again posts no second pack. The leading 0 is the mail id, which post does not use.
        // The word stays empty because addClaim credits nothing for a mail with a text.
        context.mail.post(account.id, {0, from, name(context, from), "", kStaminaPack, 1, "tili", ""}, context.today());
    }
}

std::string operate(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    const std::string type = form.text("eamil_type", 32);
    const std::string action = form.text("caozuo", 32);
    const std::int64_t index = form.integer("index", 0, kMaxIndex);
    const bool request = type == "email_jiahaoyou";
    if (!request && type != "email_zengtili") throw Refusal("没有这种邮件");
    const bool all = action == "all_tongyi" || action == "all_hulue";
    const bool accept = action == "tongyi" || action == "all_tongyi";
    // What passes is one of four actions: tongyi, hulue, all_tongyi or all_hulue.
    if (!all && !accept && action != "hulue") throw Refusal("没有这种操作");

    std::vector<std::pair<std::int64_t, std::int64_t>> rows;  // id, sender
    if (request) {
        // Same queries as in mailList, so position n here is row n of a freshly fetched list.
        for (const FriendRequest& r : context.friends.pendingRequests(account.id)) rows.emplace_back(r.id, r.from);
    } else {
        for (const StaminaGift& g : context.mail.pendingGifts(account.id)) rows.emplace_back(g.id, g.from);
    }
    if (!all) {
        // Settled rows drop out of the pending list and later ones move up: with three rows,
        // settling index 0 turns the old index 1 into 0. An index past the end is refused. The
        // all_ actions skip this check and succeed even with no rows.
        if (index >= static_cast<std::int64_t>(rows.size())) throw Refusal("这条消息已经处理过了");
        // The braces copy the chosen pair before the assignment replaces the vector's contents.
        rows = {rows[static_cast<std::size_t>(index)]};
    }
    if (request && accept) {
        const auto newFriends = static_cast<std::int64_t>(rows.size());
        // The whole batch has to fit. With a limit of 60, 57 friends and 3 requests pass, while 58
        // and 3 make 61 and none is accepted. These checks stand before the settling loop so that
        // a refusal leaves all requests pending.
        if (context.friends.friendCount(account.id) + newFriends > FriendStore::kMaxFriends) throw Refusal("好友数量已达上限");
        for (const auto& [id, from] : rows) {
            // Each sender gains a friend as well and needs a free place; one full sender refuses
            // the whole batch.
            if (context.friends.friendCount(from) >= FriendStore::kMaxFriends) throw Refusal("对方的好友数量已达上限");
        }
    }
    // settleRequest and settleGift store this number as the row's state, and settleRequest creates
    // the friendship for 2 only.
    const int state = accept ? kAccepted : kIgnored;
    for (const auto& [id, from] : rows) settle(context, account, request, id, from, state);
    Answer answer = Answer::success();
    answer.result().setInt(type, state);
    return answer.toJson();
}

// One claimed mail: what the claim list shows, the pack it opened (empty: not opened) and the
// changes it booked.
struct Claimed {
    SystemMail mail;
    std::string content;
    std::vector<ServerChange> changes;
};

// What claiming a mail credits: one entry of the claim list (with the pack's "content" when the
// server opened it, and "change", the number of a change it booked, when the server credited it
// itself), or none for a text.
void addClaim(JsonObject result, const Claimed& c, std::int64_t& count) {
    const SystemMail& m = c.mail;
    if (m.reward == 0 || !m.word.empty() || m.type == "toucai") return;
    const std::string type = m.type == "tili" || m.type == "libao" ? m.type : "daoju";
    JsonObject entry = result.appendObject("lingqulist");
    entry.setText("type", type).setInt("id", m.reward).setInt("num", m.count);
    if (!c.content.empty()) entry.setText("content", c.content);
    if (!c.changes.empty()) entry.setInt("change", c.changes.front().id);
    ++count;
}

// The rewards a mail credits to the server copy: a gift pack's opened content, one reward
// otherwise; nothing for a theft notice or a pack the server does not know.
std::vector<BookedReward> rewardsOf(const SystemMail& m, const std::string& content) {
    std::vector<BookedReward> rewards;
    if (m.type == "toucai") return rewards;
    if (m.type != "libao") {
        if (auto r = bookedReward(m.reward, m.count)) rewards.push_back(std::move(*r));
        return rewards;
    }
    for (const auto& [id, count] : readContent(content)) {
        if (auto r = bookedReward(id, count)) rewards.push_back(std::move(*r));
    }
    return rewards;
}

// Books one reward on the server copy. A decoration not held (state 0 or 2) becomes obtained and
// not started, as the device marks it when it takes the seconds.
ServerChange book(const ServerContext& context, const Account& account, const BookedReward& r) {
    const std::int64_t id = context.players.change(account.id, r.group, r.key, r.delta);
    if (r.group == "zhuangshi") {
        const std::string state = decorationStateKey(r.key);
        const std::int64_t held = context.players.number(account.id, r.group, state);
        if (held == 0 || held == 2) context.players.set(account.id, r.group, state, 1);
    }
    return {id, r.group, r.key, r.delta};
}

// Claims a pending mail in the caller's transaction: closes it, opens a gift pack and books what
// it credits.
std::optional<Claimed> claimOne(const ServerContext& context, const Account& account, const SystemMail& m) {
    if (!context.mail.close(m.id)) return std::nullopt;
    Claimed c{m, {}, {}};
    if (m.type == "libao") c.content = openPack(m.reward, context.random).value_or("");
    for (const BookedReward& r : rewardsOf(m, c.content)) c.changes.push_back(book(context, account, r));
    if (m.type == "libao") {
        PackClaim record{c.content, {}};
        for (const ServerChange& change : c.changes) record.changes.push_back(change.id);
        context.mail.recordPackClaim(m.id, record);
    } else if (!c.changes.empty()) {
        context.mail.recordClaim(m.id, c.changes.front().id);
    }
    return c;
}

// A claim named by the mail's id ("mailid") that was made already: the same answer again, so
// the device gets what the first claim credited when that answer was lost.
Claimed repeatedClaim(const ServerContext& context, const SystemMail& m) {
    Claimed c{m, {}, {}};
    std::vector<std::int64_t> ids;
    if (m.type == "libao") {
        if (auto record = context.mail.packClaim(m.id)) {
            c.content = std::move(record->content);
            ids = std::move(record->changes);
        }
    } else if (const std::int64_t id = context.mail.claimChange(m.id); id != 0) {
        ids.push_back(id);
    }
    const std::vector<BookedReward> rewards = rewardsOf(m, c.content);
    for (std::size_t i = 0; i < ids.size() && i < rewards.size(); ++i) {
        c.changes.push_back({ids[i], rewards[i].group, rewards[i].key, rewards[i].delta});
    }
    return c;
}

// The mails a claim names: all claimable ones, or one by its "mailid" or by its position.
std::vector<SystemMail> chosenMails(const ServerContext& context, const Account& account, const Form& form,
                                    const std::string& action) {
    const std::vector<SystemMail> pending = context.mail.pendingMail(account.id);
    std::vector<SystemMail> chosen;
    if (action == "all_lingqu") {
        for (const SystemMail& m : pending) {
            if (m.type != "toucai") chosen.push_back(m);
        }
        return chosen;
    }
    if (action != "lingqu" && action != "toucai_hulue") throw Refusal("没有这种操作");
    const std::int64_t index = form.integer("index", 0, kMaxIndex);
    std::optional<SystemMail> m;
    if (form.has("mailid")) {
        m = context.mail.find(account.id, form.integer("mailid", 1, kMaxId));
    } else if (index < static_cast<std::int64_t>(pending.size())) {
        m = pending[static_cast<std::size_t>(index)];
    }
    if (!m) throw Refusal("这封邮件已经领取过了");
    if ((m->type == "toucai") != (action == "toucai_hulue")) throw Refusal("这封邮件不能这样处理");
    chosen.push_back(*m);
    return chosen;
}

// "user/email_lingqu.lua": claims or dismisses system mail. A gift pack is opened on the server;
// every reward the server copy holds is booked there in the same transaction and handed to the
// device as a change.
std::string claim(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    const std::string action = form.text("caozuo", 32);
    std::vector<Claimed> claimed;
    {
        Transaction transaction(context.db);
        for (const SystemMail& m : chosenMails(context, account, form, action)) {
            if (m.state == MailStore::kClaimed) {
                claimed.push_back(repeatedClaim(context, m));
            } else if (auto c = claimOne(context, account, m)) {
                claimed.push_back(std::move(*c));
            }
        }
        transaction.commit();
    }
    Answer answer = Answer::success();
    JsonObject result = answer.result();
    result.setInt("email_jiangli", MailStore::kClaimed).setEmptyArray("lingqulist");
    std::int64_t count = 0;
    std::vector<ServerChange> changes;
    for (const Claimed& c : claimed) {
        addClaim(result, c, count);
        changes.insert(changes.end(), c.changes.begin(), c.changes.end());
    }
    result.setInt("lingqulist_count", count);
    addChanges(result, changes);
    return answer.toJson();
}

std::string sendStamina(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    const std::int64_t other = form.integer("haoyouID", 1, kMaxId);
    const std::int64_t index = form.integer("index", 0, kMaxId);
    // The client sends the friend's id twice, as haoyouID and as the index it got from the
    // miantili list, and the two must agree.
    if (index != other || !context.friends.areFriends(account.id, other)) throw Refusal("对方不是你的好友");
    // The insert itself decides whether today's gift is still open, so no separate sentGift query
    // is needed.
    if (!context.mail.sendGift(account.id, other, context.today())) throw Refusal("今天已经赠送过体力了");
    Answer answer = Answer::success();
    answer.result().setInt("index", index).setText("message", "体力已赠送");
    return answer.toJson();
}

// A daily tier's claim: the tier's own pack (either table's), once the tier is claimable; the
// answer carries the day's tier states, also when the claim is refused.
std::string claimTier(const ServerContext& context, const Account& account, std::int64_t pack, const Form& form) {
    const auto tier = static_cast<int>(form.integer("paystate", 1, static_cast<std::int64_t>(kDailyTierNeedPay.size())));
    if (pack != kFirstTierPack + tier - 1 && pack != kFirstTierPackIos + tier - 1) throw Refusal("礼包和档位不符");
    Transaction transaction(context.db);
    const bool claimed = context.recharges.claimTier(account.id, tier, context.today());
    if (claimed) {
        context.mail.post(account.id, {0, 0, kGameSender, "", pack, 1, "libao", ""}, context.today());
        transaction.commit();
    }
    Answer answer = claimed ? Answer::success() : Answer::refusal("这个档位现在不能领取");
    addDailyRecharge(answer.result(), context.recharges.state(account.id, context.today()));
    if (claimed) answer.result().setText("message", "礼包已发送到邮箱");
    return answer.toJson();
}

// The price in diamonds of a bundle's pack (as "xml/chaozhitaocan.xml" has them), 0 for any
// other pack.
std::int64_t bundlePrice(std::int64_t pack) {
    for (const auto& [bundle, price] : kBundlePrices) {
        if (bundle == pack) return price;
    }
    return 0;
}

// Mails a gift pack against its record, in one transaction with it: a daily tier's pack for
// its claimable tier, the first-recharge gift once per account after a paid order, a bundle for
// its price taken from the server copy's diamonds as a booked change (the answer's "changes"). Any
// other pack has no record here (the festival packs are mailed by their own claim).
std::string mailPack(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    if (!form.has("pid")) throw Refusal(kNoSuchPack);
    const std::int64_t pack = form.integer("pid", kFirstPack, kLastPack);
    if (form.has("paystate")) return claimTier(context, account, pack, form);
    Answer answer = Answer::success();
    Transaction transaction(context.db);
    if (pack == kFirstRechargePack) {
        if (!context.recharges.hasOrder(account.id)) throw Refusal("还没有充值过");
        if (!context.recharges.markFirstGift(account.id)) throw Refusal("首充礼包已经领取过了");
    } else if (const std::int64_t price = bundlePrice(pack); price > 0) {
        if (context.players.number(account.id, "gamedata", "zuanshi") < price) throw Refusal("钻石不足");
        const std::int64_t id = context.players.change(account.id, "gamedata", "zuanshi", -price);
        addChanges(answer.result(), {{id, "gamedata", "zuanshi", -price}});
    } else {
        throw Refusal(kNoSuchPack);
    }
    context.mail.post(account.id, {0, 0, kGameSender, "", pack, 1, "libao", ""}, context.today());
    transaction.commit();
    answer.result().setText("message", "礼包已发送到邮箱");
    return answer.toJson();
}

}  // namespace

// The handlers keep a reference to context, which therefore has to outlive the router's use of
// them.
void addMailEndpoints(Router& router, const ServerContext& context) {
    router.add("user/email_xin.lua", [&context](const Form& form) {
        const Account account = context.account(form);
        return mailList(context, account, form.text("shuju_type", 32));
    });
    router.add("user/email_caozuo.lua", [&context](const Form& form) { return operate(context, form); });
    router.add("user/email_lingqu.lua", [&context](const Form& form) { return claim(context, form); });
    router.add("user/email_fasong.lua", [&context](const Form& form) { return sendStamina(context, form); });
    router.add("user/email_jiangli.lua", [&context](const Form& form) { return mailPack(context, form); });
}

}  // namespace devserver
