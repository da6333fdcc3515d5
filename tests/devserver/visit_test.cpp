// Visits to a friend's restaurant and stealing there: the visit shows what the friend uploaded
// with the steals left and the cooldown's reference; a steal counts per pair of accounts and day,
// waits out the cooldown on the server clock, and moves its haul out of the friend's stock into
// a theft notice, creating nothing.
#include "devserver/StealStore.h"
#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

// Every test starts with a thief and a victim who are already friends. The helpers act for the
// thief on the victim unless told otherwise, so a test that needs a fresh cooldown or a stranger
// registers a further account.
class VisitTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        m_thief = registerAndLogin("thief001", "secret12", 1);
        m_victim = registerAndLogin("victim01", "secret12", 2);
        befriend(m_thief, m_victim);
    }
    static std::string id(std::int64_t n) { return std::to_string(n); }
    // The fields are taken by value because userID, the acting account, is put in front of them.
    Reply ask(std::int64_t who, const std::string& path, std::vector<std::pair<std::string, std::string>> fields = {}) const {
        fields.insert(fields.begin(), {"userID", id(who)});
        return post(path, form(fields));
    }
    void upload(std::int64_t who, int uuid, const std::string& data) const {
        const Reply r = post("user/updatedata.lua", form({{"userID", id(who)}, {"uuid", std::to_string(uuid)}, {"data", data}}));
        ASSERT_EQ(r.status(), 1) << r.body;
    }
    // Here userID is the account visited and my_id the one that acts, the reverse of the other
    // requests. The thief's token is therefore written into the form explicitly.
    Reply visit(std::int64_t friendId) const {
        return post("user/wanjiaData.lua", form({{"my_id", id(m_thief)}, {"userID", id(friendId)}, {"token", tokenOf(m_thief)}}));
    }
    // Outcome 2 is a successful steal and 1 a failed one. Target 0 stands for the victim, since a
    // default argument cannot name a non-static member.
    Reply steal(int outcome = 2, std::int64_t target = 0) const {
        return ask(m_thief, "user/toucai.lua", {{"mubiaoID", id(target ? target : m_victim)}, {"toucaijieguo", std::to_string(outcome)}});
    }
    // The victim's stored count of ingredient n, from its data answer.
    int stock(int n) const {
        const Reply data = ask(m_victim, "user/data.lua");
        return data.result()["cailiao"][std::to_string(n).c_str()].GetInt();
    }
    std::int64_t m_thief = 0;
    std::int64_t m_victim = 0;
};

TEST_F(VisitTest, TheVisitShowsTheFriendsUploadedRestaurant) {
    upload(m_victim, 2,
           R"({"gamedata":{"name":"老王","level":21,"touxiang":7,"vip_level":3,"zhuangbei_zhuangshi_2":2004},)"
           R"("chuju":{"1":5,"14":2}})");
    const Reply r = visit(m_victim);
    ASSERT_EQ(r.status(), 1) << r.body;
    const auto& g = r.result()["gamedata"];
    EXPECT_STREQ(g["name"].GetString(), "老王");
    EXPECT_EQ(g["level"].GetInt(), 21);
    EXPECT_EQ(g["touxiang"].GetInt(), 7);
    EXPECT_EQ(g["vip_level"].GetInt(), 3);
    EXPECT_EQ(g["zhuangbei_zhuangshi_2"].GetInt(), 2004);
    EXPECT_EQ(r.result()["chuju"]["1"].GetInt(), 5);
    EXPECT_EQ(r.result()["chuju"]["14"].GetInt(), 2);
    EXPECT_EQ(r.result()["users"]["userID"].GetInt64(), m_victim);
    EXPECT_EQ(r.result()["toucaicishu"].GetInt(), kStealsPerDay);
    EXPECT_EQ(r.result()["toucaimiao"].GetInt(), 0) << "never stolen: ready at once";
    EXPECT_EQ(r.result()["nowtime"].GetInt64(), now());

    // Before the first steal the reference time is 0. Afterwards it is the server time of the
    // steal, so 40 seconds later it reads now() - 40, and one steal fewer is left.
    ASSERT_EQ(steal().status(), 1);
    advance(40);
    const Reply after = visit(m_victim);
    EXPECT_EQ(after.result()["toucaicishu"].GetInt(), kStealsPerDay - 1);
    EXPECT_EQ(after.result()["toucaimiao"].GetInt64(), now() - 40);
}

TEST_F(VisitTest, VisitsAndStealsAimOnlyAtAnotherAccountThatIsAFriend) {
    const std::int64_t stranger = registerAndLogin("strange1", "secret12", 3);
    // The three targets are the thief itself, an account that is no friend, and an id that no
    // account here was given.
    for (const std::int64_t target : {m_thief, stranger, m_victim + 100}) {
        EXPECT_EQ(visit(target).status(), 0) << target;
        EXPECT_EQ(steal(2, target).status(), 0) << target;
    }
    // The two are friends, so the only thing wrong with this visit is that my_id names the victim
    // while the token is the thief's.
    const Reply otherActor =
        post("user/wanjiaData.lua", form({{"my_id", id(m_victim)}, {"userID", id(m_thief)}, {"token", tokenOf(m_thief)}}));
    EXPECT_EQ(otherActor.status(), 0) << "my_id names the token's account";
    // Only 1 and 2 are outcomes: the numbers on either side of them and a text are refused, though
    // the target is a valid friend.
    for (const char* outcome : {"0", "3", "x"}) {
        EXPECT_EQ(ask(m_thief, "user/toucai.lua", {{"mubiaoID", id(m_victim)}, {"toucaijieguo", outcome}}).status(), 0) << outcome;
    }
    EXPECT_EQ(visit(m_victim).result()["toucaicishu"].GetInt(), kStealsPerDay) << "refusals count no steal";
}

TEST_F(VisitTest, ASuccessMovesTheHaulOutOfTheFriendsStockAndMailsATheftNotice) {
    // Ingredient 1 has the largest stock but lies outside the range 3 to 12 that can be stolen. Of
    // the rest, 4 and 9 with 30 each and 3 with 12 are the three largest, so the 3 pieces of
    // ingredient 5 stay.
    upload(m_victim, 2, R"({"gamedata":{"name":"老王","touxiang":7},"cailiao":{"1":100,"3":12,"4":30,"5":3,"9":30,"12":0}})");
    upload(m_thief, 1, R"({"gamedata":{"name":"小偷","touxiang":4}})");
    const Reply r = steal();
    ASSERT_EQ(r.status(), 1) << r.body;
    const auto& res = r.result();
    EXPECT_EQ(res["toucai_jieguo"].GetInt(), 2);
    ASSERT_EQ(res["toucai_count"].GetInt(), 3);
    // 30 / 5 = 6 and 12 / 5 = 2, rounded down. Between the equal stocks of 4 and 9 the lower id
    // comes first.
    const std::vector<std::pair<int, int>> haul = {{4, 6}, {9, 6}, {3, 2}};  // largest stocks, a fifth each
    for (std::size_t j = 0; j < haul.size(); ++j) {
        const auto k = static_cast<rapidjson::SizeType>(j);
        EXPECT_EQ(res["toucai_array1"][k].GetInt(), haul[j].first);
        EXPECT_EQ(res["toucai_array2"][k].GetInt(), haul[j].second);
    }
    // The answer to the thief carries the victim's avatar and name, while the notice to the victim
    // below carries the thief's avatar, 4. The two uploads use different values so that a mix-up
    // shows.
    EXPECT_EQ(res["touxiang"].GetInt(), 7);
    EXPECT_STREQ(res["usersname"].GetString(), "老王");
    EXPECT_EQ(stock(4), 24);
    EXPECT_EQ(stock(9), 24);
    EXPECT_EQ(stock(3), 10);
    EXPECT_EQ(stock(5), 3);
    EXPECT_EQ(stock(1), 100) << "the broth bases are never taken";

    const Reply mail = ask(m_victim, "user/email_xin.lua", {{"shuju_type", "xitongyoujian"}});
    ASSERT_EQ(mail.result()["email_jiangli_count"].GetInt(), 1) << mail.body;
    const auto& notice = mail.result()["email_jiangli"][0];
    EXPECT_STREQ(notice["type"].GetString(), "toucai");
    EXPECT_EQ(notice["userID"].GetInt64(), m_thief) << "the revenge visits the thief";
    EXPECT_EQ(notice["id"].GetInt(), 4) << "the thief's avatar";
    // The sum of the haul: 6 + 6 + 2.
    EXPECT_EQ(notice["num"].GetInt(), 14);
}

TEST_F(VisitTest, NoUploadOfEitherSideUndoesOrRepeatsASteal) {
    upload(m_victim, 2, R"({"cailiao":{"5":20,"6":10,"7":5}})");
    upload(m_thief, 1, R"({"cailiao":{"5":3,"6":0,"7":0}})");
    // Both revisions are read before the steal, so that each later upload tells the server it was
    // made from a copy older than the theft.
    const int victimRev = ask(m_victim, "user/data.lua").result()["rev"].GetInt();
    const int thiefRev = ask(m_thief, "user/data.lua").result()["rev"].GetInt();
    const Reply made = steal();
    ASSERT_EQ(made.status(), 1) << made.body;
    // 4 of 5, 2 of 6, 1 of 7; each handed to the thief as a change of its copy.
    const rapidjson::Value& changes = made.result()["changes"];
    ASSERT_EQ(changes.Size(), 3u) << made.body;
    EXPECT_EQ(changes[0]["delta"].GetInt(), 4);
    const auto total = [&](std::int64_t who, int n) {
        const Reply data = ask(who, "user/data.lua");
        return data.result()["cailiao"][std::to_string(n).c_str()].GetInt();
    };
    // 3 of its own and 4 stolen, although the thief has uploaded nothing since.
    EXPECT_EQ(total(m_thief, 5), 7) << "the thief's copy holds the haul, also when the answer is lost";

    // The victim, not knowing, cooks 2 of its 20 and uploads its count from before the theft.
    const Reply victimUp = post("user/updatedata.lua", form({{"userID", id(m_victim)}, {"uuid", "2"},
                                                             {"data", R"({"cailiao":{"5":18}})"},
                                                             {"rev", std::to_string(victimRev)}}));
    ASSERT_EQ(victimUp.status(), 1) << victimUp.body;
    // The uploaded 18 does not replace the stock as it is. The server applies to it the change
    // made after the revision sent, 18 - 4 = 14, and returns all three changes so that the device
    // can do the same.
    EXPECT_EQ(total(m_victim, 5), 14) << "the theft stands";
    ASSERT_EQ(victimUp.result()["changes"].Size(), 3u) << "and reaches the victim's device";
    EXPECT_EQ(victimUp.result()["changes"][0]["delta"].GetInt(), -4);

    // The thief took the haul from the answer and says so: it is not added again.
    std::string taken;
    // Joins the ids of the changes with commas, the form in which the "taken" field lists them.
    for (const auto& c : changes.GetArray()) taken += (taken.empty() ? "" : ",") + std::to_string(c["id"].GetInt());
    // The thief had 3 + 4 = 7 and used one, so its 6 already includes the haul. Without "taken"
    // the old revision would make the server add the 4 once more.
    const Reply thiefUp = post("user/updatedata.lua", form({{"userID", id(m_thief)}, {"uuid", "1"},
                                                            {"data", R"({"cailiao":{"5":6}})"},
                                                            {"rev", std::to_string(thiefRev)}, {"taken", taken}}));
    ASSERT_EQ(thiefUp.status(), 1) << thiefUp.body;
    EXPECT_EQ(total(m_thief, 5), 6);
    EXPECT_EQ(thiefUp.result()["changes"].Size(), 0u);
    // 6 and 14 make 20: of the 20 + 3 at the start the victim cooked two and the thief one.
    EXPECT_EQ(total(m_thief, 5) + total(m_victim, 5), 23 - 3) << "nothing created: 23 at the start, 3 cooked";

    // One bad element refuses the whole upload: a text, an empty element, a negative number, a
    // lone comma and a number too large for 64 bits.
    for (const char* bad : {"x", "1,,2", "-1", ",", "99999999999999999999999"}) {
        const Reply refused = post("user/updatedata.lua", form({{"userID", id(m_thief)}, {"uuid", "1"},
                                                                {"data", "{}"}, {"rev", "0"}, {"taken", bad}}));
        EXPECT_EQ(refused.status(), 0) << bad;
    }
}

TEST_F(VisitTest, AFailureOrAnEmptyStockTakesNothingButCountsTheSteal) {
    upload(m_victim, 2, R"({"cailiao":{"4":30}})");
    const Reply failed = steal(1);
    // A failed steal is still an accepted request: status 1 with an empty haul. It uses up one of
    // the day's steals and starts the cooldown, which is why the next attempt is refused with
    // steals left.
    ASSERT_EQ(failed.status(), 1) << failed.body;
    EXPECT_EQ(failed.result()["toucai_jieguo"].GetInt(), 1);
    EXPECT_EQ(failed.result()["toucai_count"].GetInt(), 0);
    EXPECT_EQ(failed.result()["toucai_array1"].Size(), 0u);
    EXPECT_EQ(stock(4), 30);
    EXPECT_EQ(visit(m_victim).result()["toucaicishu"].GetInt(), kStealsPerDay - 1);
    EXPECT_EQ(steal(2).status(), 0) << "the failure started the cooldown";

    // A second target is needed because the victim is now in its cooldown. This one has never
    // uploaded anything, so a successful outcome finds no stock to take from.
    const std::int64_t poor = registerAndLogin("poorman1", "secret12", 4);
    befriend(m_thief, poor);
    const Reply nothing = steal(2, poor);
    ASSERT_EQ(nothing.status(), 1);
    EXPECT_EQ(nothing.result()["toucai_count"].GetInt(), 0);
    EXPECT_EQ(ask(poor, "user/email_xin.lua", {{"shuju_type", "xitongyoujian"}}).result()["email_jiangli_count"].GetInt(), 0)
        << "no notice when nothing was taken";
}

TEST_F(VisitTest, TheCooldownEndsMoreThanThreeHundredSecondsAfterASteal) {
    ASSERT_EQ(steal(1).status(), 1);
    // After exactly the cooldown the steal is still refused; one second more and it is accepted.
    // The time passed must exceed kStealCooldown, not just reach it.
    advance(kStealCooldown);
    const Reply early = steal(1);
    EXPECT_EQ(early.status(), 0);
    EXPECT_EQ(early.message(), "请稍后再试");
    advance(1);
    EXPECT_EQ(steal(1).status(), 1);
    const std::int64_t other = registerAndLogin("other001", "secret12", 5);
    befriend(m_thief, other);
    // Made at once after the steal from the victim, with no time in between.
    EXPECT_EQ(steal(1, other).status(), 1) << "each friend has a cooldown of its own";
}

TEST_F(VisitTest, StealsADayAtAFriendGrowWithTheThiefsVipLevelAndStartAgainTheNextDay) {
    // Steals until the server refuses and returns how many went through. Each round moves the
    // clock past the cooldown, so the refusal can only come from the daily limit, which the
    // message confirms. The bound of 20 ends the loop should no refusal come, and the failed
    // outcome keeps stocks out of it.
    const auto stealsBeforeRefusal = [this] {
        int made = 0;
        while (made < 20) {
            const Reply r = steal(1);
            if (r.status() != 1) {
                EXPECT_EQ(r.message(), "今天的偷菜次数用完了");
                break;
            }
            ++made;
            advance(kStealCooldown + 1);
        }
        return made;
    };

    EXPECT_EQ(stealsBeforeRefusal(), kStealsPerDay);
    EXPECT_EQ(visit(m_victim).result()["toucaicishu"].GetInt(), 0);
    // The new level counts on the same day: the base steals are used up, and exactly two more are
    // granted.
    upload(m_thief, 1, R"({"gamedata":{"vip_level":2}})");
    EXPECT_EQ(stealsBeforeRefusal(), 2) << "VIP 2 adds two";
    // The answer is the base count less the steals made, without the VIP extra, so it goes below
    // zero: kStealsPerDay - (kStealsPerDay + 2) = -2.
    EXPECT_EQ(visit(m_victim).result()["toucaicishu"].GetInt(), -2) << "the game adds the VIP extra to what it shows";
    // 86400 seconds later it is the next day at any time of day, and the count is back at the
    // base.
    advance(86400);
    EXPECT_EQ(visit(m_victim).result()["toucaicishu"].GetInt(), kStealsPerDay);
    EXPECT_EQ(steal(1).status(), 1);
}

TEST(StealHaul, AFifthOfTheThreeLargestStocks) {
    struct Case {
        std::vector<std::int64_t> stock;  // ingredients 3 to 12
        std::vector<std::pair<int, std::int64_t>> haul;
    };
    // Position 0 is ingredient 3, so the 9 in the last position is ingredient 12. A stock of 200
    // would give 40 but is capped at 10, and a stock of 1 would give 0 but is raised to 1. Of four
    // equal stocks the three lowest ids are taken. Zero and negative stocks give nothing.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
        {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {{3, 1}}},
        {{0, 200, 0, 0, 0, 0, 0, 0, 0, 9}, {{4, 10}, {12, 1}}},
        {{5, 5, 5, 5, 0, 0, 0, 0, 0, 0}, {{3, 1}, {4, 1}, {5, 1}}},
        {{-4, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<StolenIngredient> haul = StealStore::haulOf(c.stock);
        // Must stop the test on a mismatch, because the loop reads both lists by the same index.
        ASSERT_EQ(haul.size(), c.haul.size());
        for (std::size_t i = 0; i < haul.size(); ++i) {
            EXPECT_EQ(haul[i].id, c.haul[i].first);
            EXPECT_EQ(haul[i].amount, c.haul[i].second);
        }
    }
}

}  // namespace
}  // namespace devserver::test
