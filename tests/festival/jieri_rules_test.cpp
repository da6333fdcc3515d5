// The festival packs' rules: the tier shown after the tiers claimed (none after the third),
// and what a cell of a pack's content shows for each kind of reward id.
#include "game/festival/JieRiRules.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "tests/support/GameFixture.h"

namespace {

class JieRiRules : public support::GameFixture {
protected:
    static const SXml& table(const char* path) { return Singleton<SXmlManage>::getInstance()->createXml(path); }
};

TEST_F(JieRiRules, TheNextTierFollowsTheTiersClaimedAndEndsAfterTheThird) {
    struct Case { int claimed; int number, needpay, wuping; };
    // Each claim moves one tier on, so the tier's number is claimed + 1; wuping is the pack's id,
    // which the claim request sends as libaoid.
    const Case cases[] = {{0, 1, 6, 5007}, {1, 2, 30, 5008}, {2, 3, 98, 5009}};
    for (const Case& c : cases) {
        const auto tier = jierirules::nextTier(table("xml/jierilibao.xml"), c.claimed);
        ASSERT_TRUE(tier) << c.claimed;
        EXPECT_EQ(tier->number, c.number);
        EXPECT_EQ(tier->needpay, c.needpay);
        EXPECT_EQ(tier->wuping, c.wuping);
    }
    // Counts with no tier behind them, the negative one included, give an empty result, so callers
    // must test it before reading a member.
    for (const int claimed : {3, 4, -1}) EXPECT_FALSE(jierirules::nextTier(table("xml/jierilibao.xml"), claimed)) << claimed;
    // The amount needed is inclusive: 6 paid is enough for a tier of 6, 5 is not.
    const jierirules::Tier first{1, 6, 5007};
    EXPECT_FALSE(jierirules::claimable(first, 5));
    EXPECT_TRUE(jierirules::claimable(first, 6));
}

TEST_F(JieRiRules, CellsShowEachKindOfReward) {
    const jierirules::Tables tables{table("xml/libaobiao.xml"), table("xml/zhuangshi.xml"), table("xml/cailiao.xml"),
                                    table("xml/daojubiao.xml")};
    struct Case { int id, count, index; const char* name; const char* image; const char* count_text; float scale; };
    // The id's range picks the name, image and count text. Decoration 2001 counts in days through
    // the format passed in, the others as a plain "X" and number; ingredient 1003 takes image 03,
    // its id less 1000. The 0.8 scale needs both a decoration and index 1: decoration 2001 at
    // index 0 and seed 7 at index 1 keep 1.0.
    const Case cases[] = {
        {5007, 1, 0, "节日礼包一", "richong/hds5001.png", "X1", 1.0f},
        {2001, 3, 0, "红灯笼墙饰", "zhuangshi/tubiao2001.png", "X3天", 1.0f},
        {2001, 7, 1, "红灯笼墙饰", "zhuangshi/tubiao2001.png", "X7天", 0.8f},
        {1003, 20, 2, "肥牛肉片", "jishi/js03.png", "X20", 1.0f},
        {7, 2, 1, "祝福种子", "richong/hds7.png", "X2", 1.0f},
        {10, 30, 0, "钻石", "richong/hds10.png", "X30", 1.0f},
    };
    for (const Case& c : cases) {
        const auto cell = jierirules::cellOf(tables, c.id, c.count, c.index, "X%d天");
        ASSERT_TRUE(cell) << c.id;
        EXPECT_EQ(cell->name, c.name) << c.id;
        EXPECT_EQ(cell->image, c.image) << c.id;
        EXPECT_EQ(cell->count, c.count_text) << c.id;
        EXPECT_FLOAT_EQ(cell->imageScale, c.scale) << c.id;
    }
    // These ids belong to no kind of reward: 11 is just past the small ids, 1000 just short of the
    // ingredients. The cell comes back empty rather than half filled.
    for (const int id : {0, 11, 500, 1000, -3}) EXPECT_FALSE(jierirules::cellOf(tables, id, 1, 0, "X%d天")) << id;
}

}  // namespace
