// The manor kept by the server: a new manor's first crop is ready, fields grow with the server
// clock up to their capacity, a collection yields what is ready once, upgrades raise the levels up to 15, and bad requests are
// refused.
#include "devserver/ManorStore.h"
#include "tests/devserver/ServerFixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace devserver::test {
namespace {

class ManorTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        m_user = "userID=" + std::to_string(registerAndLogin("manor1", "secret1", 1));
    }
    // Uploads as the game does; the rest of the body (rev, taken) is the caller's.
    Reply upload(const std::string& data, const std::string& rest = "") const {
        return post("user/updatedata.lua", m_user + "&uuid=1&data=" + encode(data) + rest);
    }
    Reply data() const { return post("user/data.lua", m_user); }
    static int stock(const Reply& r, int id) {
        const rapidjson::Value& c = r.result()["cailiao"];
        const std::string key = std::to_string(id);
        return c.HasMember(key.c_str()) ? c[key.c_str()].GetInt() : 0;
    }
    Reply state() const { return post("user/shoucaiData.lua", m_user); }
    Reply collect() const { return post("caipu/cailiaoshouji.lua", m_user); }
    Reply upgrade(const std::string& type) const { return post("caipu/zhuangyuanshengji.lua", m_user + "&sjtype=" + type); }
    static const rapidjson::Value& field(const Reply& r, int id) {
        return r.result()["zhuangyuan"][std::to_string(id).c_str()];
    }

    std::string m_user;
};

TEST_F(ManorTest, FieldsGrowOnePerPeriodUpToTheirCapacity) {
    const Reply fresh = state();
    ASSERT_EQ(fresh.status(), 1) << fresh.body;
    EXPECT_EQ(fresh.result()["zhuangyuan"]["zhuanyuan_num_level"].GetInt(), 1);
    EXPECT_EQ(field(fresh, 3)["num"].GetInt(), 1) << "a new manor's first crop is ready";
    EXPECT_EQ(field(fresh, 12)["num"].GetInt(), 1);
    EXPECT_EQ(field(fresh, 3)["nummax"].GetInt(), 40);
    EXPECT_EQ(field(fresh, 3)["dtimemax"].GetInt(), 120);
    EXPECT_EQ(field(fresh, 12)["dtimemax"].GetInt(), 300);
    EXPECT_EQ(field(fresh, 3)["dtime"].GetInt(), 120);

    advance(250);
    const Reply later = state();
    EXPECT_EQ(field(later, 3)["num"].GetInt(), 3);
    EXPECT_EQ(field(later, 3)["dtime"].GetInt(), 110);
    EXPECT_EQ(field(later, 12)["num"].GetInt(), 1);

    advance(100000);
    const Reply full = state();
    EXPECT_EQ(field(full, 3)["num"].GetInt(), 40);
    EXPECT_EQ(field(full, 3)["dtime"].GetInt(), 0) << "a full field stops";
}

TEST_F(ManorTest, ACollectionYieldsWhatIsReadyOnce) {
    ASSERT_EQ(upload(R"({"gamedata":{"level":2}})").status(), 1);
    const Reply first = collect();
    ASSERT_EQ(first.status(), 1) << "a new manor's first crop, without a wait";
    EXPECT_EQ(first.result()["cailiaonum"]["3"].GetInt(), 1);
    EXPECT_EQ(collect().status(), 0) << "nothing ready after it";
    advance(241);
    const Reply taken = collect();
    ASSERT_EQ(taken.status(), 1) << taken.body;
    EXPECT_EQ(taken.result()["cailiaonum"]["3"].GetInt(), 2);
    EXPECT_EQ(taken.result()["cailiaonum"]["4"].GetInt(), 1);
    EXPECT_EQ(taken.result()["cailiaonum"]["1"].GetInt(), 0);
    EXPECT_EQ(field(taken, 3)["num"].GetInt(), 0);
    EXPECT_EQ(field(taken, 3)["dtime"].GetInt(), 119) << "the period keeps running";
    const Reply again = collect();
    EXPECT_EQ(again.status(), 0) << "a second collection finds nothing";
    EXPECT_FALSE(again.message().empty());
}

TEST_F(ManorTest, OnlyTheFieldsTheFrontierShowsYield) {
    // Shown from: 3, 4 and 8 at level 2, 11 at 3, 6 and 9 at 6, 7 and 10 at 9, 12 at 12, 5 at 15.
    struct Case {
        int level;
        std::vector<int> yielding;
    };
    const std::vector<Case> cases = {
        {1, {}}, {2, {3, 4, 8}}, {6, {3, 4, 6, 8, 9, 11}}, {15, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}};
    for (const Case& c : cases) {
        ASSERT_EQ(upload(R"({"gamedata":{"level":)" + std::to_string(c.level) + "}}").status(), 1);
        advance(100000);
        const Reply taken = collect();
        for (int id = 3; id <= 12; ++id) {
            const bool yields = std::find(c.yielding.begin(), c.yielding.end(), id) != c.yielding.end();
            const int got = taken.status() == 1 ? taken.result()["cailiaonum"][std::to_string(id).c_str()].GetInt() : 0;
            EXPECT_EQ(got > 0, yields) << "level " << c.level << " field " << id;
        }
        if (c.level == 1) {
            EXPECT_EQ(taken.status(), 0) << "no field shown: nothing to collect";
        }
    }
}

TEST_F(ManorTest, TheFrontierTheGameSendsCountsWhenTheUploadHasNotToldItYet) {
    ASSERT_EQ(upload(R"({"gamedata":{"level":2}})").status(), 1);
    advance(100000);
    const Reply ahead = post("caipu/cailiaoshouji.lua", m_user + "&level=6");
    ASSERT_EQ(ahead.status(), 1) << ahead.body;
    EXPECT_GT(ahead.result()["cailiaonum"]["6"].GetInt(), 0) << "shown from level 6";
    EXPECT_EQ(ahead.result()["cailiaonum"]["5"].GetInt(), 0) << "shown from level 15";
    advance(100000);
    const Reply behind = post("caipu/cailiaoshouji.lua", m_user + "&level=1");
    ASSERT_EQ(behind.status(), 1) << behind.body;
    EXPECT_GT(behind.result()["cailiaonum"]["3"].GetInt(), 0) << "the stored frontier holds";
    EXPECT_EQ(behind.result()["cailiaonum"]["6"].GetInt(), 0);
    for (const char* bad : {"0", "x", "1001"}) EXPECT_EQ(post("caipu/cailiaoshouji.lua", m_user + "&level=" + bad).status(), 0) << bad;
}

TEST_F(ManorTest, AHarvestIsBookedOnTheServerCopyAndNoUploadUndoesIt) {
    ASSERT_EQ(upload(R"({"gamedata":{"level":2},"cailiao":{"3":20}})").status(), 1);
    const int rev = data().result()["rev"].GetInt();
    state();
    advance(601);
    const Reply taken = collect();
    ASSERT_EQ(taken.status(), 1) << taken.body;
    ASSERT_EQ(taken.result()["changes"].Size(), 3u) << taken.body;
    const rapidjson::Value& first = taken.result()["changes"][0];
    EXPECT_EQ(std::string(first["group"].GetString()), "cailiao");
    EXPECT_EQ(std::string(first["key"].GetString()), "3");
    const int grown = first["delta"].GetInt();
    EXPECT_EQ(grown, taken.result()["cailiaonum"]["3"].GetInt());
    ASSERT_GT(grown, 0);
    EXPECT_EQ(stock(data(), 3), 20 + grown) << "the server copy holds the harvest, also when the answer is lost";

    // The device never got the answer and cooks 5 of its 20: its upload from before the harvest
    // keeps the harvest, and its answer hands the harvest over.
    const Reply stale = upload(R"({"cailiao":{"3":15}})", "&rev=" + std::to_string(rev));
    ASSERT_EQ(stale.status(), 1) << stale.body;
    EXPECT_EQ(stock(data(), 3), 15 + grown);
    EXPECT_EQ(stale.result()["changes"].Size(), 3u);
    EXPECT_GT(stale.result()["rev"].GetInt(), rev);

    // A device that took the harvest from the answer says so: nothing is added twice.
    const std::string taken3 = std::to_string(first["id"].GetInt());
    const std::string count = std::to_string(14 + grown);
    const Reply holding = upload(R"({"cailiao":{"3":)" + count + "}}", "&rev=" + std::to_string(rev) + "&taken=" + taken3);
    ASSERT_EQ(holding.status(), 1) << holding.body;
    EXPECT_EQ(stock(data(), 3), 14 + grown);
    EXPECT_EQ(holding.result()["changes"].Size(), 2u) << "the other two fields' changes";
}

TEST_F(ManorTest, UpgradesAnswerTheirTypeUntilTheTopLevel) {
    const Reply quantity = upgrade("1");
    ASSERT_EQ(quantity.status(), 1) << quantity.body;
    EXPECT_EQ(quantity.result()["zhuangyuan"]["zhuanyuan_num_level"].GetInt(), 2);
    EXPECT_EQ(field(quantity, 3)["nummax"].GetInt(), 50);
    const Reply speed = upgrade("2");
    ASSERT_EQ(speed.status(), 2) << speed.body;
    EXPECT_EQ(field(speed, 3)["dtimemax"].GetInt(), 116);
    EXPECT_EQ(field(speed, 12)["dtimemax"].GetInt(), 290);
    for (int level = 3; level <= 15; ++level) ASSERT_EQ(upgrade("1").status(), 1) << level;
    EXPECT_EQ(upgrade("1").status(), 0) << "15 is the top level";
    EXPECT_EQ(state().result()["zhuangyuan"]["zhuanyuan_num_level"].GetInt(), 15);
}

TEST_F(ManorTest, BadRequestsAreRefused) {
    for (const char* type : {"0", "3", "x", ""}) EXPECT_EQ(upgrade(type).status(), 0) << type;
    EXPECT_EQ(post("user/shoucaiData.lua", "userID=999999").status(), 0);
    EXPECT_EQ(post("caipu/cailiaoshouji.lua", "").status(), 0);
}

TEST(ManorRules, FieldsShowFromTheLevelsOfTheGamesTable) {
    const char* source = std::getenv("HUOGUO_SOURCE_DIR");
    std::ifstream file(std::string(source ? source : ".") + "/res/xml/shoucaikaiqi.xml");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    const std::string xml = text.str();
    for (int id = kFirstManorField; id <= kLastManorField; ++id) {
        const std::string row = "<RECORD id=\"" + std::to_string(id) + "\" kaiqi=\"" + std::to_string(manorFieldShownFrom(id)) + "\"";
        EXPECT_NE(xml.find(row), std::string::npos) << row;
    }
}

TEST(ManorRules, PeriodsAndCapacitiesMatchTheGameTables) {
    EXPECT_EQ(manorCapacity(1), 40);
    EXPECT_EQ(manorCapacity(15), 180);
    EXPECT_EQ(manorPeriod(3, 15), 64);
    EXPECT_EQ(manorPeriod(12, 15), 160);
}

}  // namespace
}  // namespace devserver::test
