// The level setup read from the shipped tables and the player model: a level's dishes,
// recognisable recipes and ingredient buttons, the player's facilities, items, stock and store
// keys, and the durations taken from the animation data.
#include "game/level/AnimationTimeline.h"
#include "game/level/LevelSetupReader.h"
#include "tests/level/screen_fixture.h"

namespace level::testing {
namespace {

// Compares what the level is built from with its sources: the level tables, the player model, the
// stored integers and the animation data. A setup is a snapshot, so a test changes the player
// first and reads afterwards. Most checks use a default geometry, because the real one depends on
// the widgets; the last test takes it from the running screen instead.
class SetupReaderTest : public ScreenFixture {
protected:
    // An unknown level gives an empty setup instead of following a null pointer, so the
    // comparisons in the test fail.
    LevelSetup setupOf(int level) const {
        const LevelData* data = Singleton<LevelManage>::getInstance()->getDangQianGuanData(level);
        return data ? readLevelSetup(*data, user(), LevelGeometry{}, readTimeline()) : LevelSetup{};
    }
    static std::vector<int> ids(const std::vector<Recipe>& recipes) {
        std::vector<int> out;
        for (const Recipe& r : recipes) out.push_back(r.id);
        return out;
    }
};

TEST_F(SetupReaderTest, ALevelsTablesComeFromItsRowAndTheLevelsBefore) {
    RecipeTables tables;
    tables.build(setupOf(2));
    // The offered recipes 101 and 109 come first and their pairs, each one id higher, follow. The
    // recognisable list below holds the same four in ascending order.
    EXPECT_EQ(ids(tables.dishes()), (std::vector<int>{101, 109, 102, 110}));
    EXPECT_EQ(ids(tables.recognisable()), (std::vector<int>{101, 102, 109, 110}));
    EXPECT_EQ(tables.buttons(), (std::vector<int>{1, 2, 8, 4}));
    EXPECT_EQ(tables.all().size(), 32u);
    EXPECT_EQ(tables.dishPrice(109).retail, 10 + 15 + 6);
    EXPECT_EQ(tables.dishPrice(109).purchase, 5 + 2);
}

TEST_F(SetupReaderTest, ThePlayerValuesComeFromThePlayerModel) {
    user().setDangQianGuan(3);
    user().setGuanKaTh(4);
    user().setGuanKa(3, 2);
    user().setChuJuLevel(2, 10);
    user().setChuJuLevel(9, 8);
    // setGameDaoJuNum adds to the count, as the expected items + 3 shows, so the starting count
    // has to be kept.
    const int items = user().getGameDaoJuNum(1);
    user().setGameDaoJuNum(1, 3);
    user().setCailiaoNum(5, 7);
    plantInt("pinzhi", 200);
    plantInt("yinliaoshiyong_num", 2);
    VersionManager::ChannelName = "appstore";
    const LevelSetup setup = setupOf(3);
    const LevelPlayer& p = setup.player;
    EXPECT_EQ(p.currentLevel, 3);
    EXPECT_EQ(p.frontierLevel, 4);
    EXPECT_EQ(p.levelStars, 2);
    EXPECT_EQ(p.ch(2), 10);
    EXPECT_EQ(p.ch(9), 8);
    EXPECT_EQ(p.pz(2), user().getDaoJuPinZhi(2));
    EXPECT_EQ(p.items[1], items + 3);
    EXPECT_EQ(p.stock[5], user().getCailiaoData()[5].num);
    EXPECT_EQ(p.stock[1], 100);
    EXPECT_EQ(p.storedQuality, 200);
    EXPECT_EQ(p.drinksUsed, 2);
    EXPECT_TRUE(p.appstore);
    EXPECT_EQ(setup.seed, 1741608000L) << "the device time in seconds";
    EXPECT_EQ(setup.level.guanka_id, 3);
    EXPECT_EQ(setup.level.npcList, (std::vector<int>{1, 2, 3, 10}));
}

TEST_F(SetupReaderTest, TheTimelineTakesTheMovementsOfTheAnimationData) {
    const LevelTimeline t = readTimeline();
    // The second argument is the length returned for an unknown movement. The value 9 differs from
    // the real lengths expected here, so a failed lookup can't pass for a found one.
    EXPECT_FLOAT_EQ(t.figure("xiaoxuesheng03", 9.0f), 2.0f);
    EXPECT_FLOAT_EQ(t.figure("daweiwang2_06", 9.0f), 1.0f);
    EXPECT_FLOAT_EQ(t.figure("nobody03", 9.0f), 9.0f);
    EXPECT_FLOAT_EQ(t.coinLand, 0.35f);
    EXPECT_FLOAT_EQ(t.tipCoinLand, 0.35f);
}

TEST_F(SetupReaderTest, TheScreenPutsEachSeatsDeliveryPointInFrontOfItsSeatInBeltOrder) {
    const LevelGeometry& g = screen->sim().setup().geometry;
    EXPECT_FLOAT_EQ(g.screenWidth, 850.0f);
    // The starting bound is 850 / 13 × 14, about 915.4, one thirteenth of the width beyond the
    // right edge. The belt runs from right to left, so the bound shrinks from seat to seat.
    float previous = 850.0f / 13 * 14;
    for (const int s : kBeltOrder) {
        const engine::Node* seat = widget("Image_23_" + std::to_string(s));
        const float half = seat->getContentSize().width / 2;
        EXPECT_GT(g.deliveryX[s], seat->getPositionX() - half) << s;
        EXPECT_LT(g.deliveryX[s], seat->getPositionX() + half) << s;
        // Delivery points must lie more than 40 apart: after a point at 600 the next has to be
        // below 560. The first one only has to be below about 875.4.
        EXPECT_LT(g.deliveryX[s] + 40, previous) << "the belt reaches seat " << s << " after the one before";
        previous = g.deliveryX[s];
    }
    EXPECT_FLOAT_EQ(g.beltPanelAX, widget("Panel_chuansongdai")->getPositionX());
}

}  // namespace
}  // namespace level::testing
