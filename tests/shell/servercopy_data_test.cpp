// The data load after a login and its answer: the order of the appliers, the reset of a new
// account, type checks, bounds on server values, and what a broken answer leaves untouched.
#include <rapidjson/document.h>

#include "tests/shell/userdata_fixture.h"

namespace {

using support::ScriptedReply;

// Drives the load against a scripted server. Each test supplies only the answer of the data
// request.
class ServerCopyData : public UserDataFixture {
protected:
    // The requests around the data load get harmless standard answers here, so that a test fails
    // only because of the data it scripts. The first number of the time answer, 1741608000, is
    // what the new player period is measured against.
    void SetUp() override {
        UserDataFixture::SetUp();
        server.script("/zrelease/time_60.lua", ScriptedReply::json(R"({"result":[1741608000,0,1,0]})"));
        server.script("/zrelease/user/gengxinjiangli.lua", ScriptedReply::json(R"({"result":{"status":1}})"));
        server.script("/zrelease/user/updatedata.lua", ScriptedReply::json(R"({"result":{"status":1}})"));
    }

    // Loads the model, then answers the data load with body and waits for it to be handled.
    void loadWith(const std::string& body, bool isNew = false, int status = 200) {
        // The model's own start has to finish first, so that the requests and values seen
        // afterwards belong to the data load.
        loadAndSettle();
        const char* path = isNew ? "/zrelease/user/newdata.lua" : "/zrelease/user/data.lua";
        server.script(path, status == 200 ? ScriptedReply::json(body) : ScriptedReply::error(status, body));
        // The id must be set before the load, since it is sent in the request body as userID=42.
        user().setUserID(42);
        user().loadNetData(isNew);
        // Seeing the request only proves that it was sent; the settle after it lets the answer be
        // applied before the test looks at the model.
        ASSERT_TRUE(stepUntil([this, path] { return !requestsTo(path).empty(); }));
        settle();
    }
};

TEST_F(ServerCopyData, NewAccountAnswerAppliedInOrder) {
    // Leftovers of an earlier player on this device. They must disappear or be replaced: the
    // answer has no entry for item 3, so only the reset can bring its 5 down to 0.
    store().setInt("guanka_th", 5);
    store().setInt("jinbi", 900);
    store().setInt("daoju3_num", 5);
    loadWith(R"({"result":{"status":1,"message":"",
        "netdata":{"vipjinyan":77,"chongzhi":6,"isemail":true,"zhufutime":123,"nowdaytime":3600,
                   "zhucetime":1741000000.5,"paystate_1":1,"paystate_2":2,"paystate_4":1,"everydayPay":6},
        "gamedata":{"jinbi":120,"zuanshi":33,"level":3,"vip_level":2,"tili":-4,"name":"张三","touxiang":7,
                    "baoxiang1":1,"zhuangbei_zhuangshi_2":2002,"zhuangbei_zhuangshi_4":2004},
        "daoju":{"2":6,"7":-3},"chuju":{"1":4},"cailiao":{"0":99,"3":40},
        "zhuangshi":{"1":3600,"sj1":1},
        "guanka_xing":{"1":2},
        "zhuangyuan":{"zhuanyuan_num_level":2,"zhuanyuan_sudu_level":3,"4":{"num":5,"dtime":60,"nummax":15,"dtimemax":340}},
        "shenmi":{"shenmiid":9,"shenmijiange":7200,"1":{"id":4,"isbuy":1},"s2":{"id":8,"isbuy":0},"ss6":{"id":3,"isbuy":1}}}})",
             true);
    const UserData& u = user();
    const auto data = requestsTo("/zrelease/user/newdata.lua");
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].body, "userID=42");
    ASSERT_EQ(requestsTo("/zrelease/user/gengxinjiangli.lua").size(), 1u);
    EXPECT_EQ(requestsTo("/zrelease/user/gengxinjiangli.lua")[0].body, "userID=42&ver=1.0.0");

    EXPECT_TRUE(u.getIsLoaded());
    EXPECT_TRUE(u.isUpdateRunning());
    EXPECT_EQ(store().getInt("jileivipzuanshi", 0), 77);
    EXPECT_EQ(store().getInt("leijichongzhi", 0), 6);
    EXPECT_TRUE(u.getIsEmail());
    EXPECT_EQ(u.getZhuFuTime(), 123);
    // The clock counts down to the end of the day: 86400 - 3600 = 82800 seconds, which is 23
    // hours.
    EXPECT_EQ(u.getNowDayDaoJiShi(), "23:00:00");
    // The fraction of the registration time is dropped and 950400 seconds, 11 days, are added. The
    // sum 1741950400 lies after the scripted time 1741608000, so the player still counts as new.
    EXPECT_EQ(u.getSwitches().newPlayerTime, 1741000000 + 950400);
    EXPECT_TRUE(u.getSwitches().isNewPlayer);
    EXPECT_EQ(u.getmrczzt(0), 1);
    EXPECT_EQ(u.getmrczzt(1), 2);
    EXPECT_EQ(u.getmrczzt(2), 0);
    // paystate_3 is not in the answer, and the 1 sent as paystate_4 does not reach index 3.
    EXPECT_EQ(u.getmrczzt(3), 0);
    EXPECT_EQ(u.getEverydayPay(), 6);

    // The reset of a new account came before gamedata and the item lists.
    EXPECT_EQ(u.getJinBi(), 120);
    EXPECT_EQ(u.getZuanShi(), 33);
    EXPECT_EQ(u.getGameDaoJuNum(3), 0);
    EXPECT_EQ(u.getGameDaoJuNum(2), 6);
    EXPECT_EQ(u.getGameDaoJuNum(7), 0);  // not below 0
    EXPECT_EQ(u.getChuJuLevel(1), 4);
    EXPECT_EQ(u.getCailiaoData()[0].num, 0);  // id 0 is never read
    EXPECT_EQ(u.getCailiaoData()[3].num, 40);
    EXPECT_EQ(u.getGuanKaTh(), 3);
    EXPECT_EQ(store().getInt("mapGuide_3", 0), 1);
    EXPECT_EQ(u.getGuanKa(1), 2);
    // Level 2 lies below the unlocked level 3 but has no stars in the answer, so it is given the
    // full 3. Level 1 keeps the 2 that were sent.
    EXPECT_EQ(u.getGuanKa(2), 3);
    EXPECT_EQ(u.getGuanKa(4), 0);
    EXPECT_EQ(u.getVIP(), 2);
    EXPECT_EQ(u.getVipTemp(), 2);
    EXPECT_EQ(store().getInt("lingquVIP_2", 0), 1);
    // The negative stamina of the answer is not taken over.
    EXPECT_EQ(u.getTiLi(), 5);
    EXPECT_EQ(u.getUserName(), "张三");
    EXPECT_EQ(store().getString("user_name", ""), "张三");
    EXPECT_EQ(u.getUserTouXiang(), 7);
    EXPECT_EQ(store().getInt("baoxiang_1zt", 0), 1);
    EXPECT_EQ(u.getZhuangShi(2), 2002);
    EXPECT_EQ(u.getZhuangShi(4), 0);  // slot 4 is not read
    // Entry "1" of the answer is decoration 2002, while the store keeps the same time under the
    // number 2.
    EXPECT_EQ(u.getZhuangshiTime(2002), 3600);
    EXPECT_EQ(store().getInt("zhuangshi2", 0), 3600);
    ASSERT_EQ(u.getYiYouZhuangshiData().size(), 1u);
    EXPECT_EQ(u.getYiYouZhuangshiData()[0].isZhuangBei, 1);
    EXPECT_EQ(u.getZYNumLevel(), 2);
    EXPECT_EQ(u.getZYSuDuLevel(), 3);
    EXPECT_EQ(u.getManor().fields[4].nummax, 15);
    EXPECT_EQ(u.getManor().fields[4].num, 5);
    EXPECT_EQ(u.getNumJinBi(), 600);
    EXPECT_EQ(u.getSuduJinBi(), 1200);
    EXPECT_EQ(u.getShenmiID(), 9);
    EXPECT_EQ(u.getShenmiJiange(), 7200);
    EXPECT_EQ(u.getMarket().slots[0].id, 4);
    // The market's 18 slots come in three groups of six: plain numbers start at index 0, "s"
    // numbers at 6 and "ss" numbers at 12. So "s2" is index 7 and "ss6" is index 17.
    EXPECT_EQ(u.getMarket().slots[7].id, 8);
    EXPECT_EQ(u.getMarket().slots[17].isbuy, 1);
    // The new account's values, which the server does not have yet, are uploaded at once.
    ASSERT_TRUE(stepUntil([this] { return !requestsTo("/zrelease/user/updatedata.lua").empty(); }));
    rapidjson::Document up;
    up.Parse(requestsTo("/zrelease/user/updatedata.lua")[0].field("data").c_str());
    ASSERT_TRUE(up.IsObject());
    EXPECT_EQ(up["gamedata"]["zuanshi"].GetInt(), 33);
    EXPECT_EQ(up["daoju"]["1"].GetInt(), 1);
}

TEST_F(ServerCopyData, AnAnswerThatChangesNothingUploadsNothing) {
    loadWith(R"({"result":{"status":1,"gamedata":{"jinbi":5}}})");
    EXPECT_TRUE(user().getIsLoaded());
    EXPECT_EQ(user().getJinBi(), 5);
    // Gives a late upload time to appear; checking straight after the load could miss it.
    settle();
    EXPECT_TRUE(requestsTo("/zrelease/user/updatedata.lua").empty());
}

// A member of the wrong type leaves the value as it was: the coins stay at the stored 50 and the
// others at their starting values. A fraction such as 2.5 is not rounded, and a faulty member does
// not make the load fail.
TEST_F(ServerCopyData, MistypedMembersAreSkipped) {
    store().setInt("jinbi", 50);
    loadWith(R"({"result":{"status":1,"netdata":{"isemail":1,"zhufutime":"9"},
        "gamedata":{"jinbi":"500","zuanshi":2.5,"level":null,"name":7},
        "daoju":{"1":2.5,"2":"3"},"chuju":[1,2],"guanka_xing":5}})");
    const UserData& u = user();
    EXPECT_TRUE(u.getIsLoaded());
    EXPECT_FALSE(u.getIsEmail());
    EXPECT_EQ(u.getZhuFuTime(), -1);
    EXPECT_EQ(u.getJinBi(), 50);
    EXPECT_EQ(u.getZuanShi(), 0);
    EXPECT_EQ(u.getGuanKaTh(), 1);
    EXPECT_EQ(u.getUserName(), "火锅小掌柜");
    EXPECT_EQ(u.getGameDaoJuNum(1), 1);
    EXPECT_EQ(u.getGameDaoJuNum(2), 1);
}

TEST_F(ServerCopyData, ServerValuesOutsideTheTablesAreBounded) {
    // The empty star object still gives each of the 649 levels below the last one 3 stars, hence
    // the total of 649 * 3.
    loadWith(R"({"result":{"status":1,"gamedata":{"level":9999,"vip_level":40},"guanka_xing":{}}})");
    EXPECT_EQ(user().getGuanKaTh(), 650);
    EXPECT_EQ(user().getGuanKa(649), 3);
    EXPECT_EQ(user().getVIP(), 5);
    EXPECT_EQ(user().getYiyouStarnum(), 649 * 3);
    // Clears the bounded level 5 before the model is loaded again, so the 0 expected at the end is
    // not mixed up with a kept value.
    user().setVIP(0);
    Singleton<UserData>::destroyInstance();
    loadWith(R"({"result":{"status":1,"gamedata":{"level":0,"vip_level":-2}}})");
    EXPECT_EQ(user().getGuanKaTh(), 650);  // kept from the store
    EXPECT_EQ(user().getVIP(), 0);
}

// The bodies are no JSON at all, a result without status, a result that is a list, and a status
// outside the result. Each round drops the model, so that the loaded flag cannot come from the
// round before.
TEST_F(ServerCopyData, AnAnswerThatIsNotTheDataIsAFailedLoad) {
    store().setInt("jinbi", 640);
    for (const char* body : {"<html><body>gateway error</body></html>", R"({"result":{"message":"x"}})",
                             R"({"result":[1,2]})", R"({"status":1})"}) {
        Singleton<UserData>::destroyInstance();
        loadWith(body);
        EXPECT_FALSE(user().getIsLoaded()) << body;
        EXPECT_FALSE(user().isUpdateRunning()) << body;
        EXPECT_EQ(user().getJinBi(), 640) << body;
    }
    Singleton<UserData>::destroyInstance();
    // The body is a good answer this time, but the HTTP status 500 alone makes the load fail, and
    // its single coin is not taken.
    loadWith(R"({"result":{"status":1,"gamedata":{"jinbi":1}}})", false, 500);
    EXPECT_FALSE(user().getIsLoaded());
    EXPECT_EQ(user().getJinBi(), 640);
}

struct FrontierCase {
    const char* what;
    int device;  // the device's highest unlocked level before the load
    int server;  // the answer's
    int marked;  // "mapGuide_%d" of the answer's level after the load
};

class LoadedFrontier : public ServerCopyData, public ::testing::WithParamInterface<FrontierCase> {};

// An equal level on the device may mean that the player has just reached it and has not seen its
// guide, so it stays unmarked. A level brought from elsewhere, such as 5 over 3, is marked as
// done.
TEST_P(LoadedFrontier, CountsItsMapGuideDoneOnlyWhenTheDeviceDidNotStandAtIt) {
    const FrontierCase& c = GetParam();
    store().setInt("guanka_th", c.device);
    loadWith(R"({"result":{"status":1,"gamedata":{"level":)" + std::to_string(c.server) + "}}}");
    ASSERT_TRUE(user().getIsLoaded());
    EXPECT_EQ(user().getGuanKaTh(), c.server);
    EXPECT_EQ(store().getInt("mapGuide_" + std::to_string(c.server), 0), c.marked);
}

// The description doubles as the test's name, and GoogleTest allows no spaces or punctuation
// there; a new case needs a unique one made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, LoadedFrontier,
                         ::testing::Values(FrontierCase{"WonHereClosedBeforeTheMapShowedItsGuide", 3, 3, 0},
                                           FrontierCase{"AFreshInstallOfAPlayerAtLevel5", 1, 5, 1},
                                           FrontierCase{"ProgressMadeOnAnotherInstall", 3, 5, 1},
                                           FrontierCase{"LevelOneIsNeverMarked", 1, 1, 0}),
                         [](const ::testing::TestParamInfo<FrontierCase>& p) { return std::string(p.param.what); });

// The stored version forces a full report even though the answer changes nothing. Zero values are
// left out one by one, and a section with nothing left, such as chuju, is missing altogether.
TEST_F(ServerCopyData, AStoredVersion12ReportsEveryValueThatIsNotZero) {
    store().setString("Version", "12");
    store().setInt("jinbi", 75);
    loadWith(R"({"result":{"status":1}})");
    ASSERT_TRUE(stepUntil([this] { return !requestsTo("/zrelease/user/updatedata.lua").empty(); }));
    // The version is rewritten during the load, so the value 12 is no longer there to ask for a
    // full report at the next one.
    EXPECT_EQ(store().getString("Version", ""), "1");
    const auto uploads = requestsTo("/zrelease/user/updatedata.lua");
    ASSERT_EQ(uploads.size(), 1u);
    rapidjson::Document doc;
    doc.Parse(uploads[0].field("data").c_str());
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc["daoju"]["1"].GetInt(), 1);
    EXPECT_FALSE(doc["daoju"].HasMember("3"));  // 0 is not reported
    EXPECT_EQ(doc["cailiao"]["1"].GetInt(), 100);
    EXPECT_EQ(doc["gamedata"]["jinbi"].GetInt(), 75);
    EXPECT_EQ(doc["gamedata"]["level"].GetInt(), 1);
    EXPECT_TRUE(doc["gamedata"].HasMember("name"));
    EXPECT_FALSE(doc["gamedata"].HasMember("vip_level"));
    EXPECT_FALSE(doc.HasMember("chuju"));
}

}  // namespace
