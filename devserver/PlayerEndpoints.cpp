#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

#include "devserver/Answer.h"
#include "devserver/Endpoints.h"
#include "devserver/Form.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"
#include "devserver/UploadReader.h"

namespace devserver {
namespace {

constexpr std::size_t kMaxUploadBytes = 64 * 1024;
constexpr std::size_t kMaxVersionBytes = 32;
// The changes an upload may say it took from answers since its "rev".
constexpr std::size_t kMaxTaken = 64;
constexpr std::size_t kMaxTakenBytes = kMaxTaken * 21;
// The VIP levels with a gift, and the state of a claimed gift.
constexpr int kVipLevels = 5;
constexpr int kGiftClaimed = 2;

// The name of a VIP level's gift, as the game's store and its claim name it.
std::string vipGift(int level) { return "lingquVIP_" + std::to_string(level); }

// Whether the account has mail to act on: system mail, stamina gifts or friend requests.
bool hasMail(const ServerContext& context, const Account& account) {
    return context.mail.hasPending(account.id) || context.friends.hasRequests(account.id);
}

void addNetData(const ServerContext& context, const Account& account, JsonObject netdata) {
    const std::int64_t now = context.now();
    const DailyRecharge recharge = context.recharges.state(account.id, localDay(now));
    const SevenDayState seven = context.sevenDays.state(account.id, localDay(now));
    const ChestState chests = context.chests.state(account.id, localDay(now));
    // 1: nothing left to claim today from the seven-day rewards.
    const bool sevenDayDone = seven.claimedToday || seven.claimed >= kSevenDayPacks || !context.isNewPlayer(account);
    netdata.setInt("zhufutime", context.festivals.treeTime(account.id))
        .setBool("isemail", hasMail(context, account))
        .setInt("qiTianQianDaoState", sevenDayDone ? 1 : 0)
        .setInt("chongzhi", recharge.total)
        .setInt("vipjinyan", context.players.vipDiamonds(account.id))
        .setInt("zscjcs", chests.zscjcs)
        .setInt("sccjcs", chests.sccjcs)
        .setInt("zscjtime", chests.zscjtime)
        .setInt("sccjtime", chests.sccjtime)
        .setInt("nowdaytime", secondsSinceMidnight(now))
        .setInt("qitiandenglucishu", seven.claimed)
        .setInt("zhucetime", account.createdAt)
        .setInt("chouzuanshi_num", context.slots.plays(account.id, context.today()))
        // The highest price the first-purchase double was paid for.
        .setInt("CZ_shuangbei", context.recharges.doubled(account.id));
    addDailyRecharge(netdata, recharge);
    // The VIP gifts claimed on any device, so that this one shows them claimed.
    for (int level = 1; level <= kVipLevels; ++level) {
        if (context.players.claimed(account.id, vipGift(level))) netdata.setInt(vipGift(level), kGiftClaimed);
    }
}

// The data answer: the account's server values, by group, beside "netdata". Groups the account
// has never uploaded are left out, so the game keeps its own values for them.
// "rev" is the last change the values hold, so the device knows which later ones to take; "seq"
// the last upload of the asking device ("device") that the values hold.
std::string dataAnswer(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    const std::int64_t device = form.has("device") ? form.integer("device", 1, kMaxId) : 0;
    Answer answer = Answer::success();
    JsonObject result = answer.result();
    addNetData(context, account, result.object("netdata"));
    addMarket(result.object("shenmi"), context.market.offer(account.id));
    std::vector<PlayerValue> values;
    {
        const ReadTransaction reads(context.db);
        values = context.players.load(account.id);
        result.setInt("rev", context.players.lastChange(account.id));
        if (device != 0) result.setInt("seq", context.players.lastUpload(account.id, device));
    }
    for (const PlayerValue& v : values) {
        if (v.group == "gamedata" && v.key == "allstars") continue;  // kept, but not part of the data answer
        JsonObject group = result.object(v.group);
        if (v.text) {
            group.setText(v.key, *v.text);
        } else {
            group.setInt(v.key, v.number);
        }
    }
    return answer.toJson();
}

// The changes an upload's values hold: "rev" and the "taken" list (numbers joined by ","); an
// upload without "rev" holds every change made so far (its values are the whole truth).
DeviceBasis basisOf(const ServerContext& context, const Form& form, std::int64_t account) {
    DeviceBasis basis;
    if (!form.has("rev")) {
        basis.rev = context.players.lastChange(account);
        return basis;
    }
    basis.rev = form.integer("rev", 0, std::numeric_limits<std::int64_t>::max());
    const std::string taken = form.has("taken") ? form.text("taken", kMaxTakenBytes) : std::string();
    for (std::size_t at = 0; at < taken.size();) {
        const std::size_t end = std::min(taken.find(',', at), taken.size());
        const std::string_view item = std::string_view(taken).substr(at, end - at);
        std::int64_t id = 0;
        const auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), id);
        if (item.empty() || ec != std::errc() || ptr != item.data() + item.size() || id < 1 ||
            basis.taken.size() == kMaxTaken) {
            throw Refusal("上传被拒绝：taken");
        }
        basis.taken.push_back(id);
        at = end + 1;
    }
    return basis;
}

// The device's number of an upload: "device" and "seq", both or neither.
UploadNumber numberOf(const Form& form) {
    if (!form.has("seq") && !form.has("device")) return {};
    return {form.integer("device", 1, kMaxId), form.integer("seq", 1, std::numeric_limits<std::int64_t>::max())};
}

// An upload: the values are stored with the changes they do not hold added, and the answer
// hands those changes to the device with the new "rev" (and, for a numbered upload, "seq": the
// device's last upload applied). A refused member refuses the whole upload and is named in the
// refusal.
std::string upload(const ServerContext& context, const Form& form) {
    Account account;
    bool mail = false;
    DeviceBasis basis;
    {
        // Uploads come often from every player: their reads share one read lock.
        const ReadTransaction reads(context.db);
        account = context.account(form);
        mail = hasMail(context, account);
        basis = basisOf(context, form, account.id);
    }
    const std::int64_t uuid = form.integer("uuid", 0, kMaxId);
    if (account.loginUuid != uuid) throw Refusal("账号已在其他设备登录");
    const UploadNumber number = numberOf(form);
    std::vector<PlayerValue> values;
    try {
        values = readUpload(form.text("data", kMaxUploadBytes));
    } catch (const MemberRefusal& refusal) {
        // Nothing is stored; "refused" names the member, whose change the game then drops.
        Answer refused = Answer::refusal(refusal.what());
        refused.result().object("refused").setText("group", refusal.group).setText("key", refusal.key);
        return refused.toJson();
    }
    context.players.save(account.id, values, basis, number);
    Answer answer = Answer::success();
    JsonObject result = answer.result();
    result.setBool("isemail", mail);
    const ReadTransaction reads(context.db);
    addChanges(result, context.players.changesSince(account.id, basis));
    result.setInt("rev", context.players.lastChange(account.id));
    if (number.seq != 0) result.setInt("seq", context.players.lastUpload(account.id, number.device));
    return answer.toJson();
}

std::string versionReport(const ServerContext& context, const Form& form) {
    context.account(form);
    form.text("ver", kMaxVersionBytes);
    return Answer::success().toJson();
}

// The reports of the player model: "vipjinyan", the cumulative VIP diamonds; "lingquVIP_<level>"
// with value 2, the claim of a VIP level's gift, taken once per account (a refusal names the
// gift claimed, so that another device marks it too).
std::string vipReport(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    const std::string key = form.text("key", kMaxVersionBytes);
    if (key == "vipjinyan") {
        context.players.setVipDiamonds(account.id, form.integer("value", 0, kMaxId));
        return Answer::success().toJson();
    }
    bool isGift = false;
    for (int level = 1; level <= kVipLevels; ++level) isGift = isGift || key == vipGift(level);
    if (!isGift) throw Refusal("未知的上报项");
    form.integer("value", kGiftClaimed, kGiftClaimed);
    if (context.players.claimOnce(account.id, key)) return Answer::success().toJson();
    Answer answer = Answer::refusal("这个VIP礼包已经领取过了");
    answer.result().setInt(key, kGiftClaimed);
    return answer.toJson();
}

}  // namespace

void addChanges(JsonObject result, const std::vector<ServerChange>& changes) {
    result.setEmptyArray("changes");
    for (const ServerChange& c : changes) {
        result.appendObject("changes").setInt("id", c.id).setText("group", c.group).setText("key", c.key).setInt("delta", c.delta);
    }
}

void addPlayerEndpoints(Router& router, const ServerContext& context) {
    const Router::Handler data = [&context](const Form& form) { return dataAnswer(context, form); };
    router.add("user/newdata.lua", data);
    router.add("user/data.lua", data);
    router.add("user/updatedata.lua", [&context](const Form& form) { return upload(context, form); });
    router.add("user/gengxinjiangli.lua", [&context](const Form& form) { return versionReport(context, form); });
    router.add("user/tongbunetdata.lua", [&context](const Form& form) { return vipReport(context, form); });
}

}  // namespace devserver
