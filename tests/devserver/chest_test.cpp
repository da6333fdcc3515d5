// The chests kept by the server: free draws open by count and time and are refused with the
// game's texts otherwise, every draw carries its prizes and the counters, an account's first
// and every tenth decoration draw are special ones, and a new day gives the free ingredient
// draws back.
#include "devserver/ChestStore.h"
#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

// Gives each test a newly registered account, so its free draws and decoration counter start
// untouched. m_user holds the start of a form body, such as userID=7, to which further fields are
// appended.
class ChestTest : public ServerFixture {
protected:
    void SetUp() override {
        // The server has to be up before registerAndLogin can post to it.
        ServerFixture::SetUp();
        m_user = "userID=" + std::to_string(registerAndLogin("chest1", "secret1", 1));
    }
    Reply draw(int caozuo) const { return post("caipu/mianfeichoujiang.lua", m_user + "&caozuo=" + std::to_string(caozuo)); }
    // Keeps the server's order, which the checks by index rely on. The answer must hold a
    // prizeID_table array, since rapidjson asserts otherwise.
    static std::vector<int> prizes(const Reply& r) {
        std::vector<int> ids;
        for (const auto& v : r.result()["prizeID_table"].GetArray()) ids.push_back(v.GetInt());
        return ids;
    }
    std::string m_user;
};

TEST_F(ChestTest, FreeIngredientDrawsByCountAndTime) {
    const Reply first = draw(1);
    ASSERT_EQ(first.status(), 1) << first.body;
    EXPECT_EQ(first.message(), "食材宝箱免费开启成功");
    EXPECT_EQ(first.result()["caozuo"].GetInt(), 1);
    EXPECT_EQ(first.result()["time"].GetInt64(), now());
    EXPECT_EQ(first.result()["sccjcs"].GetInt(), kFreeShiCaiPerDay - 1);
    EXPECT_EQ(first.result()["sccjtime"].GetInt64(), now() + kShiCaiWait);
    EXPECT_EQ(first.result()["lengthID"].GetInt(), 3);
    for (const int id : prizes(first)) EXPECT_TRUE(id >= 1 && id <= kShiCaiPrizes) << id;

    const Reply early = draw(1);
    EXPECT_EQ(early.status(), 0);
    EXPECT_EQ(early.message(), "免费时间未到");
    EXPECT_EQ(early.result()["sccjcs"].GetInt(), kFreeShiCaiPerDay - 1) << "the counters come with a refusal";
    EXPECT_EQ(early.result()["lengthID"].GetInt(), 0);

    // Starts at 1 because one free draw is spent. Moving exactly kShiCaiWait puts the clock on
    // sccjtime itself, which already counts as open.
    for (int i = 1; i < kFreeShiCaiPerDay; ++i) {
        advance(kShiCaiWait);
        ASSERT_EQ(draw(1).status(), 1) << i;
    }
    // Waiting once more leaves the spent count as the reason for the refusal.
    advance(kShiCaiWait);
    EXPECT_EQ(draw(1).message(), "免费次数已用尽");
    advance(86400);
    EXPECT_EQ(draw(1).status(), 1) << "a new day gives them back";
}

TEST_F(ChestTest, DecorationDrawsCountTowardsTheSpecialOne) {
    const Reply first = draw(2);
    ASSERT_EQ(first.message(), "装饰宝箱免费开启成功");
    EXPECT_GT(prizes(first)[0], kOrdinaryZhuangShi) << "an account's first draw, the guided one, is lucky";
    EXPECT_EQ(draw(2).message(), "免费时间未到");
    // Kind 4 goes through in the same second that refused kind 2, so it does not depend on the
    // free wait.
    const Reply second = draw(4);
    EXPECT_LE(prizes(second)[0], kOrdinaryZhuangShi) << "the second is ordinary";
    // The refused draw is not counted: one of kind 2, one of kind 4 and these six make 8, so the
    // next answers 9 and the one after it 10.
    for (int i = 0; i < 6; ++i) ASSERT_EQ(draw(4).status(), 1);
    const Reply eighth = draw(4);
    EXPECT_EQ(eighth.result()["zscjcs"].GetInt(), 9);
    const Reply special = draw(4);
    EXPECT_GT(prizes(special)[0], kOrdinaryZhuangShi) << "the tenth draw is lucky";
    EXPECT_EQ(special.result()["zscjcs"].GetInt(), 10);
    const Reply ten = draw(5);
    ASSERT_EQ(ten.status(), 1);
    // Eleven prizes come back but the counter moves by ten, from 10 to 20. Index 9 is therefore
    // the twentieth draw, and the last prize is an extra.
    EXPECT_EQ(ten.result()["lengthID"].GetInt(), 11);
    EXPECT_EQ(prizes(ten).size(), 11u);
    EXPECT_EQ(ten.result()["zscjcs"].GetInt(), 20);
    EXPECT_GT(prizes(ten)[9], kOrdinaryZhuangShi) << "the twentieth draw is lucky";
}

TEST_F(ChestTest, TheDataAnswerCarriesTheChestsState) {
    const auto netdata = [this](const char* name) {
        const Reply data = post("user/newdata.lua", m_user);
        return data.result()["netdata"][name].GetInt64();
    };
    EXPECT_EQ(netdata("sccjcs"), kFreeShiCaiPerDay) << "a new account's free draws";
    ASSERT_EQ(draw(1).status(), 1);
    ASSERT_EQ(draw(2).status(), 1);
    ASSERT_EQ(draw(4).status(), 1);
    EXPECT_EQ(netdata("sccjcs"), kFreeShiCaiPerDay - 1);
    EXPECT_EQ(netdata("sccjtime"), now() + kShiCaiWait) << "the map's dot stays dark until then";
    EXPECT_EQ(netdata("zscjtime"), now() + kZhuangShiWait);
    // The kind 2 and kind 4 draws count here; the ingredient draw does not.
    EXPECT_EQ(netdata("zscjcs"), 2);
    advance(86400);
    EXPECT_EQ(netdata("sccjcs"), kFreeShiCaiPerDay) << "a new day";
}

TEST_F(ChestTest, BadKindsAreRefused) {
    for (const char* kind : {"0", "6", "x"}) {
        EXPECT_EQ(post("caipu/mianfeichoujiang.lua", m_user + "&caozuo=" + kind).status(), 0) << kind;
    }
}

}  // namespace
}  // namespace devserver::test
