// Mail: stamina gifts between friends reach the receiver as claimable mail, rows are named by
// their position among the pending ones, and a claim credits once.
#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

// Starts each test with two accounts that are already friends: a asks and b accepts the request at
// position 0. They log in from installs 1 and 2, the uuid values that their uploads must carry.
class MailTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        a = registerAndLogin("alice01", "secret12", 1);
        b = registerAndLogin("bobby01", "secret12", 2);
        ask(a, "user/contact_new.lua", {{"new_contact_userID", id(b)}});
        ask(b, "user/email_caozuo.lua", {{"eamil_type", "email_jiahaoyou"}, {"caozuo", "tongyi"}, {"index", "0"}});
    }
    std::string id(std::int64_t n) const { return std::to_string(n); }
    Reply ask(std::int64_t who, const std::string& path, std::vector<std::pair<std::string, std::string>> fields = {}) const {
        fields.insert(fields.begin(), {"userID", id(who)});
        return post(path, form(fields));
    }
    Reply list(std::int64_t who, const std::string& type) const { return ask(who, "user/email_xin.lua", {{"shuju_type", type}}); }
    // The receiver goes into both haoyouID and index, and the server refuses a gift where the two
    // differ. The answer repeats index, which tells the caller which row was served.
    Reply send(std::int64_t from, std::int64_t to) const {
        return ask(from, "user/email_fasong.lua", {{"haoyouID", id(to)}, {"index", id(to)}});
    }
    // The action "lingqu" claims the one mail at the position index, and "all_lingqu" claims
    // everything that waits.
    Reply claim(std::int64_t who, const std::string& action, int index) const {
        return ask(who, "user/email_lingqu.lua", {{"caozuo", action}, {"index", std::to_string(index)}});
    }
    std::int64_t a = 0;
    std::int64_t b = 0;
};

// A gift passes through two lists: it waits under zengtili until b accepts it, which turns it into
// a system mail, and the stamina is handed over only when that mail is claimed.
TEST_F(MailTest, AGiftSentOnceADayIsAcceptedAndClaimedOnce) {
    // The miantili list holds the friends who can still be given a gift today, so b disappears
    // from it once the gift is sent. Here index is the friend's account number, not a position.
    const Reply free = list(a, "miantili");
    ASSERT_EQ(free.result()["haoyou_list_count"].GetInt(), 1) << free.body;
    EXPECT_EQ(free.result()["haoyou_list"][0]["index"].GetInt64(), b);
    const Reply sent = send(a, b);
    ASSERT_EQ(sent.status(), 1) << sent.body;
    EXPECT_EQ(sent.result()["index"].GetInt64(), b);
    EXPECT_EQ(send(a, b).status(), 0) << "once a day";
    EXPECT_EQ(list(a, "miantili").result()["haoyou_list_count"].GetInt(), 0);

    ASSERT_EQ(list(b, "zengtili").result()["email_zengtili_count"].GetInt(), 1);
    const Reply accepted = ask(b, "user/email_caozuo.lua", {{"eamil_type", "email_zengtili"}, {"caozuo", "tongyi"}, {"index", "0"}});
    EXPECT_EQ(accepted.result()["email_zengtili"].GetInt(), 2);
    const Reply mail = list(b, "xitongyoujian");
    ASSERT_EQ(mail.result()["email_jiangli_count"].GetInt(), 1) << mail.body;
    EXPECT_EQ(mail.result()["email_jiangli"][0]["id"].GetInt(), 6);

    const Reply first = claim(b, "lingqu", 0);
    ASSERT_EQ(first.status(), 1) << first.body;
    EXPECT_EQ(first.result()["email_jiangli"].GetInt(), 4);
    ASSERT_EQ(first.result()["lingqulist_count"].GetInt(), 1);
    EXPECT_STREQ(first.result()["lingqulist"][0]["type"].GetString(), "tili");
    EXPECT_EQ(claim(b, "lingqu", 0).status(), 0) << "nothing left to claim";
    // Claiming everything from an empty mailbox answers an empty list, whereas claiming a single
    // mail that is not there fails with status 0.
    EXPECT_EQ(claim(b, "all_lingqu", 0).result()["lingqulist_count"].GetInt(), 0);

    advance(86400);
    EXPECT_EQ(send(a, b).status(), 1) << "a new day";
}

// Two gifts are needed to show what the mail id is for: after the first claim the second mail
// moves to position 0, so a retry by position alone would take the wrong one.
TEST_F(MailTest, AClaimByTheMailsIdIsBookedOnceAndARetryGetsTheSameAnswer) {
    const std::int64_t c = registerAndLogin("carol01", "secret12", 3);
    ask(c, "user/contact_new.lua", {{"new_contact_userID", id(b)}});
    ask(b, "user/email_caozuo.lua", {{"eamil_type", "email_jiahaoyou"}, {"caozuo", "tongyi"}, {"index", "0"}});
    for (const std::int64_t from : {a, c}) {
        ASSERT_EQ(send(from, b).status(), 1);
        // Accepted inside the loop, while the gift just sent is the only one pending and therefore
        // surely at position 0.
        ask(b, "user/email_caozuo.lua", {{"eamil_type", "email_zengtili"}, {"caozuo", "tongyi"}, {"index", "0"}});
    }
    const Reply mail = list(b, "xitongyoujian");
    ASSERT_EQ(mail.result()["email_jiangli_count"].GetInt(), 2) << mail.body;
    const int first = mail.result()["email_jiangli"][0]["mailid"].GetInt();
    // Reads the server's count of item 6. The members are tested first because the data answer may
    // lack them before anything is booked, and that counts as 0.
    const auto items = [&] {
        const Reply data = ask(b, "user/data.lua");
        const auto& r = data.result();
        return r.HasMember("daoju") && r["daoju"].HasMember("6") ? r["daoju"]["6"].GetInt() : 0;
    };

    const auto byId = [&](int mailId) {
        // index stays at 0 in each call, so whenever the retry answers the first mail again it
        // must have been found by its mailid.
        return ask(b, "user/email_lingqu.lua", {{"caozuo", "lingqu"}, {"index", "0"}, {"mailid", std::to_string(mailId)}});
    };
    const Reply claimed = byId(first);
    ASSERT_EQ(claimed.status(), 1) << claimed.body;
    ASSERT_EQ(claimed.result()["changes"].Size(), 1u);
    const auto& change = claimed.result()["changes"][0];
    EXPECT_STREQ(change["group"].GetString(), "daoju");
    EXPECT_STREQ(change["key"].GetString(), "6");
    EXPECT_EQ(change["delta"].GetInt(), 1);
    // The claimed entry points to its booking through the change id, which lets the device match
    // the reward with the amount to add.
    EXPECT_EQ(claimed.result()["lingqulist"][0]["change"].GetInt(), change["id"].GetInt());
    EXPECT_EQ(items(), 1) << "the server copy holds the gift, also when the answer is lost";

    // The answer was lost and the game claims again: the same mail, the same change, nothing more.
    const Reply again = byId(first);
    ASSERT_EQ(again.status(), 1) << again.body;
    ASSERT_EQ(again.result()["changes"].Size(), 1u);
    // The same change id as before is what lets a device see that it has already applied the
    // change.
    EXPECT_EQ(again.result()["changes"][0]["id"].GetInt(), change["id"].GetInt());
    EXPECT_EQ(again.result()["lingqulist_count"].GetInt(), 1);
    EXPECT_EQ(items(), 1);
    EXPECT_EQ(list(b, "xitongyoujian").result()["email_jiangli_count"].GetInt(), 1) << "the second mail waits";

    // Another account's mail id names nothing of this one's.
    const Reply foreign = ask(a, "user/email_lingqu.lua", {{"caozuo", "lingqu"}, {"index", "0"}, {"mailid", std::to_string(first)}});
    EXPECT_EQ(foreign.status(), 0);
}

// Needs both conditions: in the first call c is no friend of a, and in the second b is one, but
// index names somebody else.
TEST_F(MailTest, GiftsGoOnlyToFriends) {
    const std::int64_t c = registerAndLogin("carol01", "secret12", 3);
    EXPECT_EQ(send(a, c).status(), 0);
    EXPECT_EQ(ask(a, "user/email_fasong.lua", {{"haoyouID", id(b)}, {"index", id(c)}}).status(), 0);
}

// b gets requests from c and d and ignores c's, after which d's is at position 0 and position 1 no
// longer exists. Clients must therefore read the list again after handling a row.
TEST_F(MailTest, RowsAreNamedByTheirPlaceAmongThePendingOnes) {
    const std::int64_t c = registerAndLogin("carol01", "secret12", 3);
    const std::int64_t d = registerAndLogin("dave0001", "secret12", 4);
    for (const std::int64_t from : {a, c, d}) {
        // a is left out because the set-up already made a and b friends.
        if (from != a) ask(from, "user/contact_new.lua", {{"new_contact_userID", id(b)}});
    }
    // The request to a shows that the lists are kept apart by receiver: c asks both a and b, and a
    // sees just this one.
    ask(c, "user/contact_new.lua", {{"new_contact_userID", id(a)}});
    ASSERT_EQ(list(a, "jiahaoyou").result()["email_jiahaoyou_count"].GetInt(), 1);
    // b holds requests from c and d; ignoring the first leaves d's at position 0.
    ask(b, "user/email_caozuo.lua", {{"eamil_type", "email_jiahaoyou"}, {"caozuo", "hulue"}, {"index", "0"}});
    const Reply left = list(b, "jiahaoyou");
    ASSERT_EQ(left.result()["email_jiahaoyou_count"].GetInt(), 1);
    EXPECT_EQ(left.result()["email_jiahaoyou"][0]["userID"].GetInt64(), d);
    EXPECT_EQ(ask(b, "user/email_caozuo.lua", {{"eamil_type", "email_jiahaoyou"}, {"caozuo", "tongyi"}, {"index", "1"}}).status(), 0);
    const Reply all = ask(b, "user/email_caozuo.lua", {{"eamil_type", "email_jiahaoyou"}, {"caozuo", "all_tongyi"}, {"index", "0"}});
    EXPECT_EQ(all.result()["email_jiahaoyou"].GetInt(), 2);
    // The three are b, a from the set-up and d. c, whose request was ignored, is not among them.
    EXPECT_EQ(ask(b, "user/haoyou_list.lua", {{"haoyou_list_num", "1"}}).result()["haoyou_list_zongshulinag"].GetInt(), 3);
}

// A request for a pack that is for sale takes the diamonds and puts the pack into the mail, where
// it is claimed like any other mail. Its entry has the type "libao" and the pack's id.
TEST_F(MailTest, AMailedGiftPackIsClaimedAsAPack) {
    ASSERT_EQ(ask(a, "user/updatedata.lua", {{"uuid", "1"}, {"data", R"({"gamedata":{"zuanshi":100}})"}}).status(), 1);
    EXPECT_EQ(ask(a, "user/email_jiangli.lua", {{"pid", "5010"}}).status(), 1) << "a bundle, paid for";
    // Neither item ids, nor packs that are not for sale this way, nor unknown or malformed ids can
    // be asked for.
    for (const char* pid : {"4", "5000", "5013", "6000", "x"}) EXPECT_EQ(ask(a, "user/email_jiangli.lua", {{"pid", pid}}).status(), 0) << pid;
    // With paystate the request is for a daily recharge tier, so it depends on today's recharges
    // and not on the diamonds held.
    EXPECT_EQ(ask(a, "user/email_jiangli.lua", {{"pid", "5001"}, {"paystate", "1"}}).status(), 0) << "no recharge today";
    const Reply r = claim(a, "lingqu", 0);
    ASSERT_EQ(r.result()["lingqulist_count"].GetInt(), 1) << r.body;
    EXPECT_STREQ(r.result()["lingqulist"][0]["type"].GetString(), "libao");
    EXPECT_EQ(r.result()["lingqulist"][0]["id"].GetInt(), 5010);
}

// The diamonds run as follows: 300 uploaded, all spent on pack 5012, 120 from opening it, and 125
// once a device that has only 5 uploads without knowing of the pack.
TEST_F(MailTest, AMailedPackIsOpenedAndBookedByTheServerAndALostAnswerReachesTheDeviceOnce) {
    // basis holds the extra fields that say which changes the device already has; the install
    // number and the data go in front of them.
    const auto upload = [&](const std::string& data, std::vector<std::pair<std::string, std::string>> basis) {
        basis.insert(basis.begin(), {{"uuid", "1"}, {"data", data}});
        return ask(a, "user/updatedata.lua", basis);
    };
    ASSERT_EQ(upload(R"({"gamedata":{"zuanshi":300}})", {}).status(), 1);
    const Reply bought = ask(a, "user/email_jiangli.lua", {{"pid", "5012"}});
    ASSERT_EQ(bought.status(), 1) << bought.body;
    // The change id of the purchase is the last one this device will know of. The stale upload
    // below sends it as its rev, which makes the two changes of the opened pack newer than what
    // the device holds.
    const std::string rev = std::to_string(bought.result()["changes"][0]["id"].GetInt64());
    const int mailId = list(a, "xitongyoujian").result()["email_jiangli"][0]["mailid"].GetInt();
    const auto byId = [&] {
        return ask(a, "user/email_lingqu.lua", {{"caozuo", "lingqu"}, {"index", "0"}, {"mailid", std::to_string(mailId)}});
    };

    // Pack 5012 holds 120 diamonds and 7 days of decoration 2013 (table position 12).
    const Reply claimed = byId();
    ASSERT_EQ(claimed.status(), 1) << claimed.body;
    const auto& entry = claimed.result()["lingqulist"][0];
    EXPECT_STREQ(entry["type"].GetString(), "libao");
    EXPECT_STREQ(entry["content"].GetString(), "10,120;2013,7");
    // One change for each pair of the content and in the same order. The entry names only the
    // first of them.
    const auto& changes = claimed.result()["changes"];
    ASSERT_EQ(changes.Size(), 2u) << claimed.body;
    EXPECT_EQ(entry["change"].GetInt64(), changes[0]["id"].GetInt64());
    EXPECT_STREQ(changes[0]["group"].GetString(), "gamedata");
    EXPECT_STREQ(changes[0]["key"].GetString(), "zuanshi");
    EXPECT_EQ(changes[0]["delta"].GetInt(), 120);
    EXPECT_STREQ(changes[1]["group"].GetString(), "zhuangshi");
    // The position is the decoration's id less 2001, so 2013 gives 12, and the seven days are
    // booked in seconds.
    EXPECT_STREQ(changes[1]["key"].GetString(), "12");
    EXPECT_EQ(changes[1]["delta"].GetInt(), 7 * 86400);
    const Reply data = ask(a, "user/data.lua");
    EXPECT_EQ(data.result()["gamedata"]["zuanshi"].GetInt(), 120) << data.body;
    EXPECT_EQ(data.result()["zhuangshi"]["12"].GetInt(), 7 * 86400);
    EXPECT_EQ(data.result()["zhuangshi"]["sj12"].GetInt(), 1) << "obtained, not started";

    // The answer was lost: a retry answers the same pack and changes, and books nothing more.
    const Reply again = byId();
    ASSERT_EQ(again.status(), 1) << again.body;
    EXPECT_STREQ(again.result()["lingqulist"][0]["content"].GetString(), "10,120;2013,7");
    ASSERT_EQ(again.result()["changes"].Size(), 2u);
    // The ids as well as the amounts must agree: a new id with the same amount would look to the
    // device like a second reward.
    for (rapidjson::SizeType i = 0; i < 2; ++i) {
        EXPECT_EQ(again.result()["changes"][i]["id"].GetInt64(), changes[i]["id"].GetInt64());
        EXPECT_EQ(again.result()["changes"][i]["delta"].GetInt64(), changes[i]["delta"].GetInt64());
    }
    EXPECT_EQ(ask(a, "user/data.lua").result()["gamedata"]["zuanshi"].GetInt(), 120);

    // The device that never had the answer uploads its own values: the pack stays, and the
    // upload's answer hands it over.
    const Reply stale = upload(R"({"gamedata":{"zuanshi":5},"zhuangshi":{"12":0}})", {{"rev", rev}, {"taken", ""}});
    ASSERT_EQ(stale.status(), 1) << stale.body;
    ASSERT_TRUE(stale.result().HasMember("changes")) << stale.body;
    EXPECT_EQ(stale.result()["changes"].Size(), 2u) << stale.body;
    const Reply kept = ask(a, "user/data.lua");
    // 5 uploaded plus the 120 the device had not seen. Storing the upload as it came would lose
    // the pack, and keeping the old 120 would lose the device's own 5.
    EXPECT_EQ(kept.result()["gamedata"]["zuanshi"].GetInt(), 125);
    EXPECT_EQ(kept.result()["zhuangshi"]["12"].GetInt(), 7 * 86400);
    // Once the device holds the changes, its uploads are taken as they stand.
    const std::string held = std::to_string(stale.result()["rev"].GetInt64());
    ASSERT_EQ(upload(R"({"gamedata":{"zuanshi":125}})", {{"rev", held}, {"taken", ""}}).status(), 1);
    EXPECT_EQ(ask(a, "user/data.lua").result()["gamedata"]["zuanshi"].GetInt(), 125);
}

// In order: an unknown mail list, an unknown mail type, an unknown action on a known type, an
// unknown claim action, and a negative position.
TEST_F(MailTest, BadRequestsAreRefused) {
    EXPECT_EQ(list(a, "other").status(), 0);
    EXPECT_EQ(ask(a, "user/email_caozuo.lua", {{"eamil_type", "email_x"}, {"caozuo", "tongyi"}, {"index", "0"}}).status(), 0);
    EXPECT_EQ(ask(a, "user/email_caozuo.lua", {{"eamil_type", "email_zengtili"}, {"caozuo", "drop"}, {"index", "0"}}).status(), 0);
    EXPECT_EQ(claim(a, "steal", 0).status(), 0);
    EXPECT_EQ(claim(a, "lingqu", -1).status(), 0);
}

// The upload answer's "isemail" is what lights the game's mail button: true while anything in
// the mail waits for the player (a system mail, a stamina gift, a friend request), false once
// all of it is settled.
TEST_F(MailTest, TheUploadAnswerSaysWhetherMailWaits) {
    // Asks by uploading as b, since the flag comes with the upload's answer; only coins are sent.
    // The status check is an EXPECT because a fatal one is not allowed in a lambda that returns a
    // value.
    const auto mailWaits = [this] {
        const Reply up = ask(b, "user/updatedata.lua", {{"uuid", "2"}, {"data", R"({"gamedata":{"jinbi":1}})"}});
        EXPECT_EQ(up.status(), 1) << up.body;
        return up.result()["isemail"].IsTrue();
    };
    EXPECT_FALSE(mailWaits()) << "the request accepted in the set-up is settled";

    ASSERT_EQ(send(a, b).status(), 1);
    EXPECT_TRUE(mailWaits()) << "a stamina gift";
    ask(b, "user/email_caozuo.lua", {{"eamil_type", "email_zengtili"}, {"caozuo", "tongyi"}, {"index", "0"}});
    EXPECT_TRUE(mailWaits()) << "accepting the gift mails its stamina";
    // Accepting alone does not clear the flag, because it replaces the gift with a system mail;
    // only the claim settles it.
    ASSERT_EQ(claim(b, "lingqu", 0).status(), 1);
    EXPECT_FALSE(mailWaits());

    const std::int64_t c = registerAndLogin("carol01", "secret12", 3);
    ask(c, "user/contact_new.lua", {{"new_contact_userID", id(b)}});
    EXPECT_TRUE(mailWaits()) << "a friend request";
    // Ignoring a request settles it just as accepting does.
    ask(b, "user/email_caozuo.lua", {{"eamil_type", "email_jiahaoyou"}, {"caozuo", "hulue"}, {"index", "0"}});
    EXPECT_FALSE(mailWaits());

    // b needs diamonds before the purchase, as none were uploaded for this account so far and the
    // pack has to be paid for.
    ASSERT_EQ(ask(b, "user/updatedata.lua", {{"uuid", "2"}, {"data", R"({"gamedata":{"zuanshi":100}})"}}).status(), 1);
    ASSERT_EQ(ask(b, "user/email_jiangli.lua", {{"pid", "5010"}}).status(), 1);
    EXPECT_TRUE(mailWaits()) << "a gift pack";
    ASSERT_EQ(claim(b, "lingqu", 0).status(), 1);
    EXPECT_FALSE(mailWaits());
}

}  // namespace
}  // namespace devserver::test
