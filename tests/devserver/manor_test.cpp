// The manor kept by the server: a new manor's first crop is ready, fields grow with the server
// clock up to their capacity, a collection yields what is ready once, upgrades raise the levels up to 15, and bad requests are
// refused.
#include "devserver/ManorStore.h"
#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

class ManorTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        m_user = "userID=" + std::to_string(registerAndLogin("manor1", "secret1", 1));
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

TEST(ManorRules, PeriodsAndCapacitiesMatchTheGameTables) {
    EXPECT_EQ(manorCapacity(1), 40);
    EXPECT_EQ(manorCapacity(15), 180);
    EXPECT_EQ(manorPeriod(3, 15), 64);
    EXPECT_EQ(manorPeriod(12, 15), 160);
}

}  // namespace
}  // namespace devserver::test
