// The player model's upgrade operations: a start takes the coins and stores the timer together,
// at most once per running upgrade; a completion adds the level and clears the index together.
#include <gtest/gtest.h>

#include "tests/support/GameFixture.h"

namespace {

class ShengJiModel : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        user().loadData();
    }
};

TEST_F(ShengJiModel, AStartTakesTheCoinsAndStoresTheTimerOnce) {
    user().setJinBi(400);
    EXPECT_FALSE(user().startShengJi(3, 401, 1000, 120)) << "one coin short";
    EXPECT_EQ(user().getJinBi(), 400);
    EXPECT_EQ(user().getShengJiIndex(3), 0);
    EXPECT_EQ(store().getInt("shengji_index_3", -1), -1);

    ASSERT_TRUE(user().startShengJi(3, 400, 1000, 120));
    EXPECT_EQ(user().getJinBi(), 0);
    EXPECT_EQ(store().getInt("jinbi", -1), 0);
    EXPECT_EQ(store().getInt("shengji_index_3", 0), 1);
    EXPECT_EQ(store().getInt("shengji_kaishi_3", 0), 1000);
    EXPECT_EQ(store().getInt("shengji_time_3", 0), 120);
    EXPECT_EQ(user().getShengJiKaiShi(3), 1000);
    EXPECT_EQ(user().getShengJiTime(3), 120);

    // A second start while it runs neither charges nor moves the timer.
    user().setJinBi(1000);
    EXPECT_FALSE(user().startShengJi(3, 400, 2000, 500));
    EXPECT_EQ(user().getJinBi(), 1000);
    EXPECT_EQ(store().getInt("shengji_kaishi_3", 0), 1000);
    EXPECT_FALSE(user().startShengJi(0, 0, 2000, 5)) << "no facility 0";
    EXPECT_FALSE(user().startShengJi(15, 0, 2000, 5)) << "no facility 15";
    EXPECT_FALSE(user().startShengJi(4, -10, 2000, 5)) << "a negative price";
}

TEST_F(ShengJiModel, ACompletionAddsTheLevelAndClearsTheIndex) {
    user().setJinBi(100);
    user().setZuanShi(5);
    ASSERT_TRUE(user().startShengJi(9, 100, 1000, 60));
    user().finishShengJi(9, 2);
    EXPECT_EQ(user().getChuJuLevel(9), 1);
    EXPECT_EQ(user().getZuanShi(), 3);
    EXPECT_EQ(user().getShengJiIndex(9), 0);
    EXPECT_EQ(store().getInt("chuju9_level", 0), 1);
    EXPECT_EQ(store().getInt("shengji_index_9", 1), 0);
    EXPECT_EQ(store().getInt("zuanshi", 0), 3);
    // The timer survives a restart of the model.
    ASSERT_TRUE(user().startShengJi(9, 0, 3000, 30));
    Singleton<UserData>::destroyInstance();
    user().loadData();
    EXPECT_EQ(user().getShengJiIndex(9), 1);
    EXPECT_EQ(user().getShengJiKaiShi(9), 3000);
    EXPECT_EQ(user().getShengJiTime(9), 30);
}

}  // namespace
