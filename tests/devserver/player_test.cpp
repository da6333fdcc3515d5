/*
 * Posts form bodies to the development server's player endpoints and checks the JSON answers.
 * SetUp registers and logs in one account per test; uploads go to user/updatedata.lua, reports and
 * gift claims to user/tongbunetdata.lua, and user/data.lua or user/newdata.lua reads the stored
 * copy back. A refusal shows as status 0, and a later load often confirms that the stored copy did
 * not move. Some tests restart the server midway to tell stored state from state held in memory.
 * Steps inside a test build on each other, so their order matters.
 */
#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

class PlayerTest : public ServerFixture {
protected:
    // The base SetUp comes before the registration. The login names kUuid, which ties the account
    // to that install, so upload() with its default uuid is accepted.
    void SetUp() override {
        ServerFixture::SetUp();
        m_id = registerAndLogin("player1", "secret1", kUuid);
    }

    // Returns a ready piece of form body, so tests can append raw fields such as
    // "&key=vipjinyan&value=-1", malformed ones included, without going through form().
    std::string user() const { return "userID=" + std::to_string(m_id); }

    // The JSON goes through form() because its quotes and braces cannot stand raw in a form body;
    // the tests that build bodies by hand write {} as %7B%7D. Another uuid plays the part of a
    // different install.
    Reply upload(const std::string& json, int uuid = kUuid) const {
        return post("user/updatedata.lua",
                    form({{"userID", std::to_string(m_id)}, {"uuid", std::to_string(uuid)}, {"data", json}}));
    }

    // Names no device, so the answer carries no upload number; the upload number test asks with
    // its own request.
    Reply data() const { return post("user/data.lua", user()); }

    // UploadFieldsAreChecked spells this number out in raw bodies. Changed here alone, the upload
    // it expects to be accepted would come from the wrong install.
    static constexpr int kUuid = 31337;
    // Stays 0 until SetUp has logged in; the server refuses userID=0, so a request sent too early
    // cannot reach some other account.
    std::int64_t m_id = 0;
};

TEST_F(PlayerTest, UploadedValuesComeBackWithTheNextDataLoad) {
    // The adjacent raw literals join into one JSON object. The commas between members sit at the
    // ends of the pieces, so a piece added or moved must keep them.
    const std::string json =
        R"({"daoju":{"1":3,"5":9},"chuju":{"2":4},"cailiao":{"3":17},"guanka_xing":{"1":3,"2":1},)"
        R"("zhuangshi":{"0":3600,"sj0":1},"gamedata":{"vip_level":1,"level":3,"jinbi":250,"touxiang":7,)"
        R"("name":"Lao Wang","allstars":4,"zuanshi":12,"baoxiang1":2,"zhuangbei_zhuangshi_2":2004}})";
    const Reply up = upload(json);
    ASSERT_EQ(up.status(), 1) << up.body;
    EXPECT_TRUE(up.result()["isemail"].IsFalse());

    const Reply d = data();
    ASSERT_EQ(d.status(), 1) << d.body;
    const auto& r = d.result();
    EXPECT_EQ(r["daoju"]["1"].GetInt(), 3);
    EXPECT_EQ(r["daoju"]["5"].GetInt(), 9);
    EXPECT_EQ(r["chuju"]["2"].GetInt(), 4);
    EXPECT_EQ(r["cailiao"]["3"].GetInt(), 17);
    EXPECT_EQ(r["guanka_xing"]["2"].GetInt(), 1);
    EXPECT_EQ(r["zhuangshi"]["0"].GetInt(), 3600);
    EXPECT_EQ(r["zhuangshi"]["sj0"].GetInt(), 1);
    const auto& g = r["gamedata"];
    EXPECT_EQ(g["vip_level"].GetInt(), 1);
    EXPECT_EQ(g["level"].GetInt(), 3);
    EXPECT_EQ(g["jinbi"].GetInt(), 250);
    EXPECT_EQ(g["touxiang"].GetInt(), 7);
    EXPECT_STREQ(g["name"].GetString(), "Lao Wang");
    EXPECT_EQ(g["zuanshi"].GetInt(), 12);
    EXPECT_EQ(g["baoxiang1"].GetInt(), 2);
    EXPECT_EQ(g["zhuangbei_zhuangshi_2"].GetInt(), 2004);
    EXPECT_FALSE(g.HasMember("tili")) << "stamina is never uploaded, so the server never overwrites it";

    // A later upload with only the changed values keeps the others.
    ASSERT_EQ(upload(R"({"gamedata":{"jinbi":300},"daoju":{"1":2}})").status(), 1);
    const Reply again = data();
    EXPECT_EQ(again.result()["gamedata"]["jinbi"].GetInt(), 300);
    EXPECT_EQ(again.result()["gamedata"]["level"].GetInt(), 3);
    // Merging goes down to the single key: "1" falls from 3 to 2 while "5", which the second
    // upload leaves out, keeps its 9. An uploaded group therefore does not replace the stored
    // group.
    EXPECT_EQ(again.result()["daoju"]["1"].GetInt(), 2);
    EXPECT_EQ(again.result()["daoju"]["5"].GetInt(), 9);

    // Both load paths answer the same copy, and it outlives the server process.
    restart();
    const Reply fresh = post("user/newdata.lua", user());
    EXPECT_EQ(fresh.result()["gamedata"]["jinbi"].GetInt(), 300);
}

TEST_F(PlayerTest, TheLoginAnswerSaysWhetherTheAccountIsNew) {
    const auto login = [this] {
        return post("user/user_login.lua",
                    form({{"username", "player1"}, {"password", "secret1"}, {"uuid", std::to_string(kUuid)}}));
    };
    // SetUp has already logged in once, so this also shows that logging in leaves the account new.
    // Only the accepted upload below turns newdata to false.
    EXPECT_TRUE(login().result()["newdata"].IsTrue());
    ASSERT_EQ(upload(R"({"gamedata":{"level":2}})").status(), 1);
    EXPECT_TRUE(login().result()["newdata"].IsFalse());
}

TEST_F(PlayerTest, ARefusedUploadChangesNothing) {
    ASSERT_EQ(upload(R"({"gamedata":{"jinbi":100}})").status(), 1);
    // The valid jinbi stands before the bad daoju value. A server that stored members while still
    // checking the rest would leave 999 behind, and the load below expects 100.
    const Reply bad = upload(R"({"gamedata":{"jinbi":999},"daoju":{"1":"lots"}})");
    EXPECT_EQ(bad.status(), 0);
    EXPECT_NE(bad.message().find("daoju.1"), std::string::npos) << bad.message();
    EXPECT_EQ(data().result()["gamedata"]["jinbi"].GetInt(), 100);
}

TEST_F(PlayerTest, UploadsFromAnotherInstallAreRefused) {
    const Reply other = upload(R"({"gamedata":{"jinbi":1}})", kUuid + 1);
    EXPECT_EQ(other.status(), 0);
    EXPECT_FALSE(other.message().empty());
    // With no accepted upload the group is missing altogether, not present and empty, so readers
    // must test for it before indexing.
    EXPECT_FALSE(data().result().HasMember("gamedata"));

    // Logging in from that install moves the account there.
    ASSERT_EQ(post("user/user_login.lua",
                   form({{"username", "player1"}, {"password", "secret1"}, {"uuid", std::to_string(kUuid + 1)}}))
                  .status(),
              1);
    EXPECT_EQ(upload(R"({"gamedata":{"jinbi":1}})", kUuid + 1).status(), 1);
    // The account belongs to one install at a time: after the login from kUuid + 1, the first
    // install is refused although it was accepted before.
    EXPECT_EQ(upload(R"({"gamedata":{"jinbi":2}})", kUuid).status(), 0);
}

TEST_F(PlayerTest, SqlLikeNamesAreStoredVerbatimAndHarmless) {
    // The quote and bracket would close a text literal if the name were pasted into an SQL
    // statement. The name is repeated inside the JSON below, so both copies must change together.
    const std::string name = "Robert'); DROP TABLE player_values;--";
    ASSERT_EQ(upload(R"({"gamedata":{"name":"Robert'); DROP TABLE player_values;--"}})").status(), 1);
    EXPECT_EQ(data().result()["gamedata"]["name"].GetString(), name);
    // A second write and read show that the store still works after the name went in, which the
    // name's own round trip would not prove.
    EXPECT_EQ(upload(R"({"gamedata":{"level":4}})").status(), 1);
    EXPECT_EQ(data().result()["gamedata"]["level"].GetInt(), 4);
}

TEST_F(PlayerTest, RequestsNamingNoKnownAccountAreRefused) {
    const char* paths[] = {"user/data.lua",          "user/newdata.lua",   "user/gengxinjiangli.lua",
                           "user/tongbunetdata.lua", "caipu/meiripay2.lua", "user/qitiandenglu.lua",
                           "user/contract_list_touxiang.lua", "user/updatedata.lua"};
    for (const char* path : paths) {
        // Covers a missing, empty, non-numeric, zero, negative, unassigned and fractional id. The
        // last one does not fit 32 bits: cut down, 99999999999 would become 1215752191, so it must
        // be refused as read and not wrapped into another number.
        for (const std::string body : {"", "userID=", "userID=abc", "userID=0", "userID=-5", "userID=999",
                                       "userID=1.0", "userID=99999999999"}) {
            const Reply reply = post(path, body);
            // A refusal is told in the body, with status 0 and a message, while the HTTP status
            // stays 200.
            EXPECT_EQ(reply.httpStatus, 200) << path << " " << body;
            EXPECT_EQ(reply.status(), 0) << path << " " << body << ": " << reply.body;
            EXPECT_FALSE(reply.message().empty()) << path;
        }
    }
}

TEST_F(PlayerTest, UploadFieldsAreChecked) {
    const std::string id = std::to_string(m_id);
    // In turn: neither field, no data, no uuid, a uuid that is not a number, and data that is an
    // unclosed brace.
    for (const std::string& body : {user(), user() + "&uuid=31337", user() + "&data=%7B%7D",
                                   user() + "&uuid=x&data=%7B%7D", user() + "&uuid=31337&data=%7B"}) {
        EXPECT_EQ(post("user/updatedata.lua", body).status(), 0) << body;
    }
    // The complete form with an empty object is accepted. That shows the bodies above failed on
    // their fields, and that an upload may change nothing.
    EXPECT_EQ(post("user/updatedata.lua", user() + "&uuid=31337&data=%7B%7D").status(), 1);
}

TEST_F(PlayerTest, ARefusedMemberIsNamedAndNothingOfItsUploadIsStored) {
    ASSERT_EQ(upload(R"({"gamedata":{"jinbi":100,"name":"Chef"}})").status(), 1);
    struct Case {
        std::string json;
        const char* group;
        const char* key;
    };
    const std::vector<Case> cases = {
        {R"({"gamedata":{"jinbi":150,"name":"Che\u0001f"}})", "gamedata", "name"},
        {R"({"daoju":{"2":4},"gamedata":{"touxiang":13}})", "gamedata", "touxiang"},
        {R"({"cailiao":{"3":"x"}})", "cailiao", "3"},
        {R"({"guanka_xing":{"2":4}})", "guanka_xing", "2"},
    };
    for (const Case& c : cases) {
        const Reply refused = upload(c.json);
        ASSERT_EQ(refused.status(), 0) << c.json;
        ASSERT_TRUE(refused.result().HasMember("refused")) << refused.body;
        EXPECT_STREQ(refused.result()["refused"]["group"].GetString(), c.group);
        EXPECT_STREQ(refused.result()["refused"]["key"].GetString(), c.key);
    }
    const Reply d = data();
    // Still 100, not the 150 that travelled with the bad name; the missing daoju below likewise
    // shows that the second case left nothing.
    EXPECT_EQ(d.result()["gamedata"]["jinbi"].GetInt(), 100);
    EXPECT_STREQ(d.result()["gamedata"]["name"].GetString(), "Chef");
    EXPECT_FALSE(d.result().HasMember("daoju"));
    // A text that is no upload names nothing.
    EXPECT_FALSE(upload(R"({"other":{}})").result().HasMember("refused"));
}

TEST_F(PlayerTest, VipDiamondReportsReachTheNextDataLoad) {
    EXPECT_EQ(data().result()["netdata"]["vipjinyan"].GetInt(), 0);
    ASSERT_EQ(post("user/tongbunetdata.lua", user() + "&key=vipjinyan&value=120").status(), 1);
    EXPECT_EQ(data().result()["netdata"]["vipjinyan"].GetInt(), 120);
    // In turn: no value, an unknown key, a negative value and a value that is not a number. The
    // load afterwards must still give 120.
    for (const char* params : {"&key=vipjinyan", "&key=other&value=1", "&key=vipjinyan&value=-1",
                                     "&key=vipjinyan&value=ten"}) {
        EXPECT_EQ(post("user/tongbunetdata.lua", user() + params).status(), 0) << params;
    }
    EXPECT_EQ(data().result()["netdata"]["vipjinyan"].GetInt(), 120);
}

TEST_F(PlayerTest, AVipGiftIsClaimedOncePerAccountWhateverTheDevice) {
    // The value 2 is part of a valid claim; the same key with value 1 is refused further down.
    const auto claim = [this](const std::string& key) {
        return post("user/tongbunetdata.lua", user() + "&key=" + key + "&value=2");
    };
    ASSERT_EQ(claim("lingquVIP_1").status(), 1);
    // The same account logged in on a second device: a new token, the same books.
    ASSERT_EQ(post("user/user_login.lua", form({{"username", "player1"}, {"password", "secret1"}, {"uuid", "4242"}})).status(), 1);
    const Reply again = claim("lingquVIP_1");
    EXPECT_EQ(again.status(), 0) << again.body;
    ASSERT_TRUE(again.result().HasMember("lingquVIP_1"));
    EXPECT_EQ(again.result()["lingquVIP_1"].GetInt(), 2) << "names the gift claimed";
    EXPECT_EQ(claim("lingquVIP_2").status(), 1) << "each level has its own gift";
    restart();
    ASSERT_EQ(post("user/user_login.lua", form({{"username", "player1"}, {"password", "secret1"}, {"uuid", "4242"}})).status(), 1);
    EXPECT_EQ(claim("lingquVIP_2").status(), 0) << "kept through a restart";
    // Levels 0 and 6 are out of range. The other three aim at level 3 with a wrong value, no value
    // and a leading zero, so the claim of level 3 after the loop shows that none of them used the
    // gift up.
    for (const char* params : {"&key=lingquVIP_0&value=2", "&key=lingquVIP_6&value=2", "&key=lingquVIP_3&value=1",
                               "&key=lingquVIP_3", "&key=lingquVIP_03&value=2"}) {
        EXPECT_EQ(post("user/tongbunetdata.lua", user() + params).status(), 0) << params;
    }
    EXPECT_EQ(claim("lingquVIP_3").status(), 1) << "refused claims took nothing";
    const std::int64_t other = registerAndLogin("player2", "secret2", 77);
    EXPECT_EQ(post("user/tongbunetdata.lua", "userID=" + std::to_string(other) + "&key=lingquVIP_1&value=2").status(), 1)
        << "another account's gift is its own";
}

TEST_F(PlayerTest, VersionReport) {
    EXPECT_EQ(post("user/gengxinjiangli.lua", user() + "&ver=1.0.0").status(), 1);
    EXPECT_EQ(post("user/gengxinjiangli.lua", user()).status(), 0);
}

}  // namespace
}  // namespace devserver::test

namespace devserver::test {
namespace {

TEST_F(PlayerTest, AFullUploadLargerThanEightKilobytesIsTaken) {
    // Stars 1..3 by level, so that a value stored under the wrong key shows.
    const auto starsOf = [](int level) { return level % 3 + 1; };
    std::string stars = "{";
    for (int level = 1; level <= 650; ++level) {
        stars += (level > 1 ? ",\"" : "\"") + std::to_string(level) + "\":" + std::to_string(starsOf(level));
    }
    stars += "}";
    const std::string json = R"({"guanka_xing":)" + stars + "}";
    // Guards the premise of the test. The plain JSON is only about 5,100 characters; it passes
    // 8192 through its encoding, so fewer levels could drop it below the size under test.
    ASSERT_GT(encode(json).size(), 8u * 1024);
    const Reply up = upload(json);
    ASSERT_EQ(up.httpStatus, 200);
    EXPECT_EQ(up.status(), 1) << up.body;
    const Reply loaded = data();
    ASSERT_EQ(loaded.status(), 1);
    const auto& loadedStars = loaded.result()["guanka_xing"];
    for (int level = 1; level <= 650; ++level) {
        const std::string key = std::to_string(level);
        // Stops at the first missing level, before the line below would index a member that is not
        // there.
        ASSERT_TRUE(loadedStars.HasMember(key.c_str())) << level;
        EXPECT_EQ(loadedStars[key.c_str()].GetInt(), starsOf(level)) << level;
    }
}

}  // namespace
}  // namespace devserver::test

namespace devserver::test {
namespace {

// A device numbers its uploads; the server says which of them its copy holds, per device, so a
// device whose upload answer was lost knows the upload arrived.
TEST_F(PlayerTest, TheLastUploadNumberAppliedIsReportedPerDevice) {
    // Device and number are passed as text so that the same helper can send values such as "x" or
    // an empty field.
    const auto numbered = [this](const std::string& json, const std::string& device, const std::string& seq) {
        return post("user/updatedata.lua", form({{"userID", std::to_string(m_id)}, {"uuid", std::to_string(kUuid)},
                                                 {"data", json}, {"device", device}, {"seq", seq}}));
    };
    // Returns -1 when the answer has no number at all, which keeps that apart from 0, the answer
    // for a device that has uploaded nothing.
    const auto lastOf = [this](const std::string& device) {
        const Reply d = post("user/data.lua", user() + "&device=" + device);
        return d.result().HasMember("seq") ? d.result()["seq"].GetInt64() : -1;
    };
    EXPECT_EQ(lastOf("7001"), 0) << "nothing uploaded yet";
    EXPECT_FALSE(data().result().HasMember("seq")) << "a data request naming no device";

    const Reply first = numbered(R"({"gamedata":{"jinbi":100}})", "7001", "1");
    ASSERT_EQ(first.status(), 1) << first.body;
    EXPECT_EQ(first.result()["seq"].GetInt64(), 1);
    ASSERT_EQ(numbered(R"({"gamedata":{"jinbi":150}})", "7001", "2").status(), 1);
    ASSERT_EQ(numbered(R"({"gamedata":{"jinbi":90}})", "8002", "5").status(), 1);
    EXPECT_EQ(lastOf("7001"), 2);
    EXPECT_EQ(lastOf("8002"), 5) << "each device has its own numbers";

    // A late upload with an older number is stored as the Part's uploads are, but the number
    // stays the greatest applied.
    const Reply late = numbered(R"({"gamedata":{"jinbi":120}})", "7001", "1");
    ASSERT_EQ(late.status(), 1);
    EXPECT_EQ(late.result()["seq"].GetInt64(), 2);
    EXPECT_EQ(lastOf("7001"), 2);

    // A refused upload applies nothing, its number neither; bad numbers are refused.
    EXPECT_EQ(numbered(R"({"gamedata":{"touxiang":13}})", "7001", "3").status(), 0);
    EXPECT_EQ(lastOf("7001"), 2);
    // Each pair has one bad half: a number that is zero, negative, not numeric or empty, or a
    // device that is zero or empty. The JSON would set jinbi to 1, which the final load would
    // reveal.
    for (const auto& [device, seq] : std::vector<std::pair<std::string, std::string>>{
             {"7001", "0"}, {"7001", "-1"}, {"7001", "x"}, {"0", "4"}, {"", "4"}, {"7001", ""}}) {
        EXPECT_EQ(numbered(R"({"gamedata":{"jinbi":1}})", device, seq).status(), 0) << device << "/" << seq;
    }
    EXPECT_EQ(post("user/updatedata.lua", form({{"userID", std::to_string(m_id)}, {"uuid", std::to_string(kUuid)},
                                                {"data", "{}"}, {"seq", "4"}}))
                  .status(),
              0)
        << "a number without its device";
    EXPECT_EQ(post("user/data.lua", user() + "&device=x").status(), 0);
    EXPECT_EQ(lastOf("7001"), 2);
    // The accepted uploads set 100, 150, 90 and then 120. The last to arrive wins, whatever its
    // device or number, so 120 stands although it came with the older number 1.
    EXPECT_EQ(data().result()["gamedata"]["jinbi"].GetInt(), 120);
    restart();
    EXPECT_EQ(lastOf("7001"), 2) << "kept through a restart";
}

// The data answer names the VIP gifts claimed on any device, so a second device shows them.
TEST_F(PlayerTest, TheDataAnswerNamesTheVipGiftsClaimed) {
    // Looks one level past each end of 1 to 5, so a gift listed for 0 or 6 shows up in the result.
    // The value check is an EXPECT because a failing ASSERT returns without a value, which a
    // lambda returning a vector cannot do.
    const auto giftsOf = [](const Reply& d) {
        std::vector<int> claimed;
        for (int level = 0; level <= 6; ++level) {
            const std::string key = "lingquVIP_" + std::to_string(level);
            if (d.result()["netdata"].HasMember(key.c_str())) {
                EXPECT_EQ(d.result()["netdata"][key.c_str()].GetInt(), 2) << key;
                claimed.push_back(level);
            }
        }
        return claimed;
    };
    EXPECT_EQ(giftsOf(data()), std::vector<int>{});
    ASSERT_EQ(post("user/tongbunetdata.lua", user() + "&key=lingquVIP_1&value=2").status(), 1);
    ASSERT_EQ(post("user/tongbunetdata.lua", user() + "&key=lingquVIP_4&value=2").status(), 1);
    EXPECT_EQ(post("user/tongbunetdata.lua", user() + "&key=lingquVIP_6&value=2").status(), 0);
    ASSERT_EQ(post("user/user_login.lua", form({{"username", "player1"}, {"password", "secret1"}, {"uuid", "4242"}})).status(), 1);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments;
    // the empty lists need none.
    EXPECT_EQ(giftsOf(data()), (std::vector<int>{1, 4})) << "on the second device";
    EXPECT_EQ(giftsOf(post("user/newdata.lua", user())), (std::vector<int>{1, 4}));
    const std::int64_t other = registerAndLogin("player2", "secret2", 77);
    EXPECT_EQ(giftsOf(post("user/data.lua", "userID=" + std::to_string(other))), std::vector<int>{}) << "another account";
}

}  // namespace
}  // namespace devserver::test
