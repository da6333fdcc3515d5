// The manor's rules: shown fields by the unlock table, fullness, field progress, icons flown per
// collected amount, the upgrade gate and the upgrade panel's gains.
#include <algorithm>

#include <gtest/gtest.h>

#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/storage/ZhuangYuanRules.h"
#include "tests/support/GameFixture.h"

namespace {

using zhuangyuan::Upgrade;

// Checks the manor's decisions as plain functions of field data, levels, prices and balances, with
// no screen open. The fields are built in memory by fields(), while the unlock levels, capacities
// and periods come from the game's own tables through xml(). The expected values are taken from
// those tables where they can be, so only the rule is fixed here and not each number. The manor
// screen's own cases rely on the same results, such as fields 3, 4 and 8 at level 2.
class ManorRules : public support::GameFixture {
protected:
    static const SXml& xml(const char* path) { return Singleton<SXmlManage>::getInstance()->createXml(path); }
    // Thirteen entries make the index equal to the id, so f[4] is field 4. The manor's fields are
    // ids 3 to 12; entries 0 to 2 only fill the places below them.
    static std::vector<zhuangyuanData> fields(int num, int nummax, int dtime, int dtimemax) {
        std::vector<zhuangyuanData> all(13);
        for (int id = 0; id < 13; ++id) all[id] = {id, num, nummax, dtime, dtimemax};
        return all;
    }
};

TEST_F(ManorRules, AFieldIsShownFromTheLevelEqualToItsKaiqi) {
    const SXml& kaiqi = xml("xml/shoucaikaiqi.xml");
    EXPECT_TRUE(zhuangyuan::shownIds(1, kaiqi).empty());
    EXPECT_EQ(zhuangyuan::shownIds(2, kaiqi), (std::vector<int>{3, 4, 8}));
    // The unlock level is read from the table and tested on both sides: shown at that level,
    // hidden one below it.
    const int six = kaiqi.getIntFoyID(6, "kaiqi", 0);
    const auto shows = [&](int level, int id) {
        const std::vector<int> ids = zhuangyuan::shownIds(level, kaiqi);
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    EXPECT_TRUE(shows(six, 6));
    EXPECT_FALSE(shows(six - 1, 6));
    EXPECT_EQ(zhuangyuan::shownIds(650, kaiqi).size(), 10u);
}

TEST_F(ManorRules, TheManorIsFullWhenEveryShownFieldIs) {
    const SXml& kaiqi = xml("xml/shoucaikaiqi.xml");
    std::vector<zhuangyuanData> f = fields(10, 10, 0, 300);
    // Level 1 shows no field. A plain "no field is short" check would call that full, so the empty
    // case has to be ruled out.
    EXPECT_FALSE(zhuangyuan::allShownFull(f, 1, kaiqi)) << "nothing shown is not full";
    EXPECT_TRUE(zhuangyuan::allShownFull(f, 2, kaiqi));
    f[12].num = 3;
    EXPECT_TRUE(zhuangyuan::allShownFull(f, 2, kaiqi)) << "a hidden field does not count";
    f[4].num = 9;
    EXPECT_FALSE(zhuangyuan::allShownFull(f, 2, kaiqi));
}

TEST_F(ManorRules, ProgressAndFlownIcons) {
    // The time already passed as a share of the period: (300 - 75) / 300 = 75 %. A countdown of
    // 500 against 300 would come out negative and is held at 0.
    EXPECT_EQ(zhuangyuan::progressPercent({3, 0, 10, 75, 300}), 75);
    EXPECT_EQ(zhuangyuan::progressPercent({3, 0, 10, 0, 0}), 0) << "no period divides nothing";
    EXPECT_EQ(zhuangyuan::progressPercent({3, 0, 10, 500, 300}), 0) << "a countdown beyond its period";
    const struct {
        int amount, icons;
    } cases[] = {{1, 1}, {4, 1}, {5, 1}, {12, 2}, {24, 4}, {40, 5}, {400, 5}};
    // The cases fit a whole-number division by 5 held between 1 and 5: 4 gives 0 and is raised to
    // 1, 24 gives 4, 40 gives 8 and is cut to 5.
    for (const auto& c : cases) EXPECT_EQ(zhuangyuan::flyCount(c.amount), c.icons) << c.amount;
}

TEST_F(ManorRules, TheUpgradeGateChecksEveryPriceAboveZero) {
    const struct {
        int level, coinPrice, diamondPrice, coins, diamonds;
        Upgrade gate;
        const char* why;
    } cases[] = {
        {15, 0, 0, 999, 999, Upgrade::Full, "15 is the top"},
        {14, 500, 5, 500, 5, Upgrade::Send, "exactly enough of both"},
        {1, 500, 5, 499, 99, Upgrade::NeedCoins, "coins short"},
        {1, 500, 5, 999, 4, Upgrade::NeedDiamonds, "coins enough, diamonds short"},
        {1, 0, 5, 0, 4, Upgrade::NeedDiamonds, "diamonds only"},
        {1, 0, 0, 0, 0, Upgrade::Send, "free"},
        {1, -1, 0, 999, 999, Upgrade::Refused, "negative coin price"},
        {1, 0, -5, 999, 999, Upgrade::Refused, "negative diamond price"},
    };
    // The order of the checks matters. The top level wins even when the upgrade would be free, a
    // negative price is refused however rich the player is, and a price of 0 is skipped, so having
    // no coins does not block an upgrade paid in diamonds only.
    for (const auto& c : cases) {
        EXPECT_EQ(zhuangyuan::upgradeGate(c.level, c.coinPrice, c.diamondPrice, c.coins, c.diamonds), c.gate) << c.why;
    }
}

TEST_F(ManorRules, UpgradeGainsComeFromTheNextRowAndStopAtTheTop) {
    const std::vector<zhuangyuanData> f = fields(0, 40, 0, 300);
    // Ten fields, each gaining 10 over the 40 they hold now.
    EXPECT_EQ(zhuangyuan::capacityGain(f, 1, xml("xml/shoucaishu.xml")), 10 * 10);
    EXPECT_EQ(zhuangyuan::capacityGain(f, 15, xml("xml/shoucaishu.xml")), 0);
    // The speed table is in seconds per item, so a faster field has a smaller number and the gain
    // is the present sum minus the next one. Level 1 reads row 2.
    const int nextSum = [&] {
        int sum = 0;
        for (int id = 3; id <= 12; ++id) sum += xml("xml/shoucaisudu.xml").getIntFoyID(2, "shicai" + std::to_string(id), 0);
        return sum;
    }();
    EXPECT_EQ(zhuangyuan::speedGain(f, 1, xml("xml/shoucaisudu.xml")), 10 * 300 - nextSum);
    EXPECT_EQ(zhuangyuan::speedGain(f, 15, xml("xml/shoucaisudu.xml")), 0);
}

}  // namespace
