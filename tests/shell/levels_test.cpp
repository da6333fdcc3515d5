/*
 * Checks LevelManage's level table through the fixture files: stepping from one level id to the
 * next, reading a record by its level number, and filtering records by chapter. Level numbers
 * count from 1 in file order and differ from level ids, so number 1 gives id 11. The base fixture
 * destroys the manager around each test, so the first access in a test builds a new one from the
 * resource root set at that moment.
 */
#include <vector>

#include "TablesFixture.h"

namespace {

class Levels : public TablesFixture {
protected:
    LevelManage* levels() { return Singleton<LevelManage>::getInstance(); }
};

// Fixture level ids in file order: 11, 12, 13, 21, 59, 22, 61.
TEST_F(Levels, NextLevelId) {
    // The next id comes from file order, not from counting: 21 leads to 59. Id 59 is the
    // exception, giving 60 although row 22 follows it and no row 60 exists. The last row and
    // unknown ids give 0.
    const struct {
        int id;
        int next;
    } cases[] = {{11, 12}, {13, 21}, {59, 60}, {21, 59}, {22, 61}, {61, 0}, {60, 0}, {99, 0}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(levels()->getGuanKaID(c.id), c.next) << c.id;
}

// Record 4 sets two targets, coins and satisfied customers, and must report type 2 with value 10.
TEST_F(Levels, TheLastTargetAboveZeroIsTheWinCondition) {
    const struct {
        int n;
        int type;
        int value;
    } cases[] = {
        {1, 1, 300},  // coins only
        {2, 2, 8},    // satisfied customers only
        {3, 3, 3},    // unhappy customers only
        {4, 2, 10},   // coins and satisfied: the later one
        {5, 3, 4},    // all three
        {6, 1, 0},    // none above 0: left at the default
    };
    for (const auto& c : cases) {
        const LevelData* l = levels()->getDangQianGuanData(c.n);
        ASSERT_NE(l, nullptr) << c.n;
        EXPECT_EQ(l->tiaojianType, c.type) << c.n;
        EXPECT_EQ(l->tiaojianValue, c.value) << c.n;
    }
}

TEST_F(Levels, RecordFieldsAndLists) {
    const LevelData* a = levels()->getDangQianGuanData(1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->guanka_id, 11);
    EXPECT_EQ(a->shijian, 90);
    EXPECT_EQ(a->huoguoList, (std::vector<int>{1, 2}));
    EXPECT_EQ(a->gukesuduList, (std::vector<float>{2.5f, 4.f}));
    EXPECT_EQ(a->npcList, (std::vector<int>{3, 5, 7}));
    EXPECT_EQ(a->NPCleixing, "3;5;7");
    EXPECT_EQ((std::vector<int>{a->pingjia1, a->pingjia2, a->pingjia3}), (std::vector<int>{300, 450, 600}));
    EXPECT_EQ(a->fuhuojinbi, 20);
    EXPECT_EQ(a->daweiwang, 5);
    EXPECT_FALSE(a->hasYiboguai);  // empty rush-wave text: no rush wave

    const LevelData* b = levels()->getDangQianGuanData(2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->huoguoList, (std::vector<int>{1, 2}));  // ";1;;2;": empty pieces skipped
    EXPECT_TRUE(b->hasYiboguai);
    EXPECT_EQ(b->yiboguai1, 30);
    EXPECT_EQ(b->yiboguai2, 4);
    EXPECT_EQ(b->guankaleixing, 2);

    const LevelData* c = levels()->getDangQianGuanData(3);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->hasYiboguai);  // ";" is not empty, though it holds no pieces
    EXPECT_EQ(c->yiboguai1, 0);
    EXPECT_EQ(c->daweiwang, 0);  // missing column
}

TEST_F(Levels, LevelNumbersOutsideTheTableGiveNothing) {
    EXPECT_EQ(levels()->getLevelData().size(), 7u);
    // Number 7 is the last valid one, so 8 is the first past the end.
    ASSERT_NE(levels()->getDangQianGuanData(7), nullptr);
    EXPECT_EQ(levels()->getDangQianGuanData(7)->guanka_id, 61);
    for (const int n : {0, -1, 8, 1000}) EXPECT_EQ(levels()->getDangQianGuanData(n), nullptr) << n;
}

TEST_F(Levels, ChapterRecordsInFileOrder) {
    // Starts with three blank records, and is reused between cases, to show that each call
    // replaces the old contents. Chapter 2 must also skip row 59, which lies between 21 and 22.
    std::vector<LevelData> out(3);
    const struct {
        int chapter;
        std::vector<int> ids;
    } cases[] = {{1, {11, 12, 13}}, {2, {21, 22}}, {5, {59}}, {3, {}}};
    for (const auto& c : cases) {
        levels()->getGuanData(c.chapter, out);
        std::vector<int> ids;
        for (const LevelData& l : out) ids.push_back(l.guanka_id);
        EXPECT_EQ(ids, c.ids) << c.chapter;
    }
}

TEST_F(Levels, AMissingTableLeavesTheListEmpty) {
    // Must come before the first levels() call of the test. The step from 59 to 60 holds even
    // without a table.
    engine::FileUtils::getInstance()->setResourceRoot(fixtureRoot() + "/no-such-dir");
    EXPECT_TRUE(levels()->getLevelData().empty());
    EXPECT_EQ(levels()->getDangQianGuanData(1), nullptr);
    EXPECT_EQ(levels()->getGuanKaID(59), 60);
    EXPECT_EQ(levels()->getGuanKaID(1), 0);
}

}  // namespace
