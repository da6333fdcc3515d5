#include <vector>

#include "TablesFixture.h"
#include "game/shell/UserData.h"

namespace {

class Customers : public TablesFixture {
protected:
    void TearDown() override {
        Singleton<UserData>::destroyInstance();
        TablesFixture::TearDown();
    }
    NPCManage* npcs() { return Singleton<NPCManage>::getInstance(); }
    // The level's chance in the player model, as the level screen sets it.
    void setChance(int percent) { Singleton<UserData>::getInstance()->setDaWeiWangGaiLv(percent); }
    // The id picked with the scripted draws, and how many draws the pick took.
    std::pair<int, int> pick(std::deque<long> draws, int excluded = 0, int forced = 0) {
        const ScriptedRandom random(std::move(draws));
        const NPCData* npc = npcs()->getRandNPC(excluded, forced);
        return {npc ? npc->id : -1, random.draws()};
    }
};

TEST_F(Customers, PoolRecordsComeFromTheirRows) {
    npcs()->setNPCData({3, 42});
    const NPCData* three = npcs()->getRandNPC(0, 3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->name, "three");
    EXPECT_EQ(three->image, "npc3");
    EXPECT_EQ(three->leixing, 2);
    EXPECT_EQ(three->gailv, 50);
    const NPCData* unknown = npcs()->getRandNPC(0, 42);  // no row: empty texts, the id kept
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->id, 42);
    EXPECT_EQ(unknown->name, "");
}

TEST_F(Customers, ThreeTypesWeighThirtyThreeEach) {
    npcs()->setNPCData({3, 5, 7});
    // Draw 1 decides the special customer (chance 0: never), draw 2 mod 99 walks 33, 66, 99.
    const struct {
        long d;
        int id;
    } cases[] = {{0, 3}, {32, 3}, {33, 5}, {65, 5}, {66, 7}, {98, 7}, {99, 3}, {99 + 40, 5}};
    for (const auto& c : cases) EXPECT_EQ(pick({12345, c.d}), (std::pair{c.id, 2})) << c.d;
}

TEST_F(Customers, TheExcludedTypeIsSkipped) {
    npcs()->setNPCData({3, 5, 7});
    const struct {
        long d;
        int id;
    } cases[] = {{0, 3}, {32, 3}, {33, 7}, {65, 7}, {66, 3}};
    for (const auto& c : cases) EXPECT_EQ(pick({0, c.d}, 5), (std::pair{c.id, 2})) << c.d;
}

TEST_F(Customers, AForcedTypeInThePoolComesWithoutADraw) {
    npcs()->setNPCData({3, 5, 7});
    setChance(100);
    EXPECT_EQ(pick({}, 7, 7), (std::pair{7, 0}));  // even when it is also the excluded type
    EXPECT_EQ(pick({0}, 0, 9), (std::pair{11, 1}));  // not in the pool: the usual draws
}

TEST_F(Customers, TheSpecialCustomerByChance) {
    npcs()->setNPCData({3, 5, 7});
    setChance(100);
    for (const long r : {0L, 99L, 2147483647L}) EXPECT_EQ(pick({r}), (std::pair{11, 1})) << r;
    setChance(5);
    EXPECT_EQ(pick({104}), (std::pair{11, 1}));
    EXPECT_EQ(pick({105, 0}), (std::pair{3, 2}));
    const ScriptedRandom again({4});
    const NPCData* special = npcs()->getRandNPC(0, 0);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->name, "special");
    EXPECT_EQ(special->leixing, 3);
    EXPECT_EQ(special->fukuan, 0);
}

TEST_F(Customers, PoolsWithNothingToWeighNeverDivideByZero) {
    npcs()->setNPCData({5});
    EXPECT_EQ(pick({0}, 5), (std::pair{5, 1}));  // only the excluded type: the first record
    std::vector<int> many;
    for (int id = 1; id <= 101; ++id) many.push_back(id);
    npcs()->setNPCData(many);  // 100 / 101 = 0 each
    EXPECT_EQ(pick({0}), (std::pair{1, 1}));
    npcs()->setNPCData({});
    EXPECT_EQ(pick({0}), (std::pair{-1, 1}));  // an empty pool: nothing
    setChance(100);
    EXPECT_EQ(pick({0}), (std::pair{11, 1}));  // ... unless the special customer comes
}

TEST_F(Customers, CustomerListAndIdlePool) {
    std::vector<NPCData> out(2);
    npcs()->getNPCData(1, out);
    std::vector<int> ids;
    for (const NPCData& npc : out) ids.push_back(npc.id);
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 5, 7, 9, 10, 11}));  // type 2 unlocks at level 2
    // The idle pool (without 9 and 10) weighs nothing: its first record, without a draw.
    const ScriptedRandom random({});
    const NPCData* idle = npcs()->getRandGuaJiNPC(0);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->id, 1);
    EXPECT_EQ(random.draws(), 0);
}

TEST_F(Customers, AMissingTableGivesEmptyRecords) {
    engine::FileUtils::getInstance()->setResourceRoot(fixtureRoot() + "/no-such-dir");
    npcs()->setNPCData({3});
    EXPECT_EQ(pick({0, 0}), (std::pair{3, 2}));
    setChance(100);
    const ScriptedRandom random({0});
    const NPCData* special = npcs()->getRandNPC(0, 0);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->id, 11);
    EXPECT_EQ(special->name, "");
    EXPECT_EQ(npcs()->getRandGuaJiNPC(0), nullptr);
}

}  // namespace
