// The armature pools and the flying coins.
#include <deque>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/armature/Armature.h"
#include "tests/shell/TablesFixture.h"
#include "tests/shell/media_fixture.h"

namespace {

using engine::Vec2;

class CoinsTest : public MediaFixture {
protected:
    void SetUp() override {
        MediaFixture::SetUp();
        scene = runScene();
        // Taken only after the base has registered the animation files that the pooled armatures
        // are built from. The base's TearDown destroys the manager again.
        actions = Singleton<ActionManage>::getInstance();
    }

    // Six draws per coin: burst offset (dx − 100, dy − 100), burst time index, drop time index,
    // flight time index, drop distance.
    static std::deque<long> script(long dx, long dy, long burst, long drop, long flight, long fall) {
        std::deque<long> values;
        for (int i = 0; i < ActionManage::kCoinCount; ++i) {
            // Each coin's first draw is 201 higher than the one before. Reduced modulo 200 this
            // moves the burst one point to the right per coin: with dx 150, coin 3 draws 753,
            // which leaves 153 and an offset of 53.
            for (long v : {dx + 200L * i + i, dy, burst, drop, flight, fall}) values.push_back(v);
        }
        return values;
    }
    // Allows a small tolerance, because positions reached over many frames gather float rounding.
    static void expectNear(const Vec2& actual, const Vec2& expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.01f);
        EXPECT_NEAR(actual.y, expected.y, 0.01f);
    }

    engine::Scene* scene = nullptr;
    ActionManage* actions = nullptr;
};

TEST_F(CoinsTest, PoolsHoldTheirArmaturesAtFixedIndexes) {
    // Getters are held as member pointers so that one loop can check each pool, including the
    // index just past its end and -1, which both give null.
    const struct {
        engine::Armature* (ActionManage::*get)(int) const;
        int count;
        const char* armature;
    } pools[] = {
        {&ActionManage::getActionXiaoJinBi, 7, "dqita"},
        {&ActionManage::getActionDaJinBi, 7, "dqita"},
        {&ActionManage::getActionBaoXiang, 3, "dbaoxiang"},
    };
    for (const auto& pool : pools) {
        for (int i = 0; i < pool.count; ++i) {
            ASSERT_NE((actions->*pool.get)(i), nullptr);
            EXPECT_EQ((actions->*pool.get)(i)->getArmatureData().name, pool.armature);
        }
        EXPECT_EQ((actions->*pool.get)(pool.count), nullptr);
        EXPECT_EQ((actions->*pool.get)(-1), nullptr);
    }
    // Both coin pools use the same armature data, yet they must hold separate objects.
    EXPECT_NE(actions->getActionXiaoJinBi(0), actions->getActionDaJinBi(0));
    EXPECT_EQ(actions->getActionXiaoJinBi(3)->getName(), "armature_feijinbi");
    EXPECT_EQ(actions->getActionDaJinBi(3)->getAnimation()->getCurrentMovementID(), "djinbi_fei");
    EXPECT_EQ(actions->getYinDaoActionSprite(0)->getArmatureData().name, "dqita");
    // Index 0 uses another armature than 1 to 4, and 5 is past the end.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(actions->getYinDaoActionSprite(i)->getArmatureData().name, "rwdongzuo");
    EXPECT_EQ(actions->getYinDaoActionSprite(5), nullptr);
}

TEST_F(CoinsTest, TakingAnArmatureMovesItToTheNewNode) {
    engine::Node* first = engine::Node::create();
    engine::Node* second = engine::Node::create();
    scene->addChild(first);
    scene->addChild(second);
    engine::Armature* success = actions->getChengGongActionSprite(first, Vec2(10, 20), 2);
    // Scaled up on purpose: taking the armature again must reset the scale as well as the parent
    // and position.
    success->setScale(3);
    EXPECT_EQ(actions->getChengGongActionSprite(second, Vec2(30, 40), 2), success);
    EXPECT_EQ(success->getParent(), second);
    EXPECT_EQ(first->getChildrenCount(), 0u);
    EXPECT_EQ(success->getPosition(), Vec2(30, 40));
    EXPECT_FLOAT_EQ(success->getScale(), 1.0f);
    EXPECT_EQ(actions->getZuanShiActionSprite(second, Vec2(), 7), nullptr);
}

TEST_F(CoinsTest, CoinsBurstDropFlyAndLandOnTheirScriptedPaths) {
    const Vec2 start(400, 300);
    const Vec2 target(60, 480);
    // Burst 0.5 s to (start + (50 + i, −80)), drop 15 points in 0.3 s, fly 0.8 s.
    const ScriptedRandom random(script(150, 20, 0, 1, 3, 15));
    actions->feijinbi(scene, start, target);
    // Seven coins with six draws each. They are all made inside the call, before any frame runs,
    // so the flight afterwards no longer depends on the random source.
    EXPECT_EQ(random.draws(), 42);
    EXPECT_EQ(played("sounds2/jinbi.ogg"), 7);
    ASSERT_EQ(scene->getChildrenCount(), 7u);
    for (int i = 0; i < 7; ++i) {
        const engine::Armature* coin = actions->getActionXiaoJinBi(i);
        EXPECT_EQ(coin->getParent(), scene);
        EXPECT_EQ(coin->getPosition(), start);
        EXPECT_TRUE(coin->isVisible());
        EXPECT_EQ(coin->getAnimation()->getCurrentMovementID(), "djinbi_fei");
    }

    // Thirty frames end the burst at y 220, 18 more end the drop at 205, and the last 48 bring the
    // coins to the target.
    stepFrames(30);
    for (int i = 0; i < 7; ++i) expectNear(actions->getActionXiaoJinBi(i)->getPosition(), start + Vec2(50.0f + i, -80));
    stepFrames(18);
    for (int i = 0; i < 7; ++i) expectNear(actions->getActionXiaoJinBi(i)->getPosition(), start + Vec2(50.0f + i, -95));
    stepFrames(48);
    for (int i = 0; i < 7; ++i) {
        const engine::Armature* coin = actions->getActionXiaoJinBi(i);
        expectNear(coin->getPosition(), target);
        EXPECT_FLOAT_EQ(coin->getScale(), 1.0f);
        EXPECT_EQ(coin->getAnimation()->getCurrentMovementID(), "dxiushoujinbi");
    }
    // On landing the coins switch movement; once that has played out they leave the scene by
    // themselves.
    stepFrames(30);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// Coins must not share one set of times, so a single coin is given longer ones and has to lag
// behind the rest.
TEST_F(CoinsTest, EachCoinDrawsItsOwnTimes) {
    std::deque<long> values = script(100, 100, 0, 0, 0, 0);
    // Coin 6 bursts for 0.7 s and flies for 0.8 s; the others burst for 0.5 s and fly for 0.5 s,
    // though their shrinking (0.3 s wait, 0.3 s scale) keeps the flight going for 0.6 s.
    values[6 * 6 + 2] = 2;
    // Coin 6 starts at index 36; offset 2 is its burst time and offset 4 its flight time.
    values[6 * 6 + 4] = 3;
    const ScriptedRandom random(std::move(values));
    actions->feijinbi(scene, Vec2(100, 100), Vec2(500, 100));
    // Burst, 0.2 s drop and 0.6 s flight, with two frames to spare. Coin 6 needs 42 + 12 + 48 =
    // 102 frames, so at frame 80 it is still flying. At frame 110 it has landed but is still in
    // the scene, while the others are gone.
    stepFrames(30 + 12 + 36 + 2);
    EXPECT_EQ(actions->getActionXiaoJinBi(0)->getAnimation()->getCurrentMovementID(), "dxiushoujinbi");
    EXPECT_EQ(actions->getActionXiaoJinBi(6)->getAnimation()->getCurrentMovementID(), "djinbi_fei");
    stepFrames(30);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    stepFrames(45);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// Both flights use the same seven armatures. The second must drop the actions of the first, or the
// coins would go on being pulled towards (800, 500).
TEST_F(CoinsTest, ASecondFlightTakesBackTheCoinsStillFlying) {
    engine::Node* map = engine::Node::create();
    engine::Node* shop = engine::Node::create();
    scene->addChild(map);
    scene->addChild(shop);
    {
        // The block ends this script before the next one is set up; the first flight has already
        // made its draws by then.
        const ScriptedRandom random(script(100, 100, 0, 0, 0, 0));
        actions->feijinbi(map, Vec2(0, 0), Vec2(800, 500));
    }
    stepFrames(20);
    const ScriptedRandom random(script(100, 100, 0, 0, 0, 0));
    actions->feijinbi(shop, Vec2(200, 200), Vec2(300, 200));
    EXPECT_EQ(map->getChildrenCount(), 0u);
    EXPECT_EQ(shop->getChildrenCount(), 7u);
    EXPECT_EQ(actions->getActionXiaoJinBi(4)->getPosition(), Vec2(200, 200));
    stepFrames(30 + 12 + 31);
    expectNear(actions->getActionXiaoJinBi(4)->getPosition(), Vec2(300, 200));
    stepFrames(30);
    EXPECT_EQ(shop->getChildrenCount(), 0u);
}

}  // namespace
