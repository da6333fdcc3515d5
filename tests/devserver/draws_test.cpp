// The server's draws: one generator for every account, so that accounts playing at the same
// second draw apart; prizes follow the weights of the game's tables (checked over thousands of
// draws); a fixed seed replays the same draws.
#include <algorithm>
#include <numeric>
#include <set>

#include "devserver/ChestStore.h"
#include "devserver/Random.h"
#include "devserver/SlotStore.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "tests/devserver/ServerFixture.h"
#include "tests/support/GameFixture.h"

namespace devserver::test {
namespace {

// Pearson's chi-square of the counts against the weights (rows of weight 0 must stay empty).
double chiSquare(const std::vector<int>& counts, std::span<const int> weights, int draws) {
    double total = 0;
    for (const int w : weights) total += w;
    double sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] == 0) {
            EXPECT_EQ(counts[i], 0) << "row " << i + 1 << " has no weight";
            continue;
        }
        const double expected = draws * weights[i] / total;
        sum += (counts[i] - expected) * (counts[i] - expected) / expected;
    }
    return sum;
}

// Critical values of the chi-square distribution at p = 0.001 for the tables' degrees of freedom.
constexpr double kChi35 = 66.6;  // 36 ingredient prizes
constexpr double kChi33 = 63.9;  // 34 decoration prizes
constexpr double kChi4 = 18.5;   // 5 lucky prizes

class DrawTest : public ServerFixture {
protected:
    std::vector<int> prizes(const std::string& user, int caozuo) const {
        const Reply r = post("caipu/mianfeichoujiang.lua", user + "&caozuo=" + std::to_string(caozuo));
        std::vector<int> ids;
        EXPECT_EQ(r.status(), 1) << r.body;
        if (r.status() != 1) return ids;
        for (const auto& v : r.result()["prizeID_table"].GetArray()) ids.push_back(v.GetInt());
        return ids;
    }
};

TEST_F(DrawTest, ChestPrizesFollowTheTablesWeights) {
    const std::string user = "userID=" + std::to_string(registerAndLogin("weights1", "secret1", 1));
    std::vector<int> ingredients(kShiCaiPrizes);
    int drawn = 0;
    while (drawn < 10000) {
        for (const int id : prizes(user, 3)) {
            ASSERT_TRUE(id >= 1 && id <= kShiCaiPrizes) << id;
            ++ingredients[static_cast<std::size_t>(id - 1)];
            ++drawn;
        }
    }
    EXPECT_LT(chiSquare(ingredients, kShiCaiOdds, drawn), kChi35);

    // Ten-draws: the tenth prize of each is the special draw, the others and the extra one ordinary.
    std::vector<int> ordinary(kLastZhuangShi), special(kLastZhuangShi);
    int ordinaryDrawn = 0, specialDrawn = 0;
    while (ordinaryDrawn < 10000) {
        const std::vector<int> ten = prizes(user, 5);
        ASSERT_EQ(ten.size(), 11u);
        for (std::size_t i = 0; i < ten.size(); ++i) {
            ASSERT_TRUE(ten[i] >= 1 && ten[i] <= kLastZhuangShi) << ten[i];
            std::vector<int>& counts = i == 9 ? special : ordinary;
            ++counts[static_cast<std::size_t>(ten[i] - 1)];
            ++(i == 9 ? specialDrawn : ordinaryDrawn);
        }
    }
    EXPECT_LT(chiSquare(ordinary, kZhuangShiOdds, ordinaryDrawn), kChi33);
    const std::span<const int> lucky(kSpecialZhuangShiOdds.data() + kOrdinaryZhuangShi, 5);
    EXPECT_LT(chiSquare({special.begin() + kOrdinaryZhuangShi, special.end()}, lucky, specialDrawn), kChi4);
    EXPECT_EQ(std::accumulate(special.begin(), special.begin() + kOrdinaryZhuangShi, 0), 0) << "the special draw is lucky";
}

TEST_F(DrawTest, AccountsPlayingAtTheSameSecondDrawApart) {
    // Forty accounts make their five slot plays of the day in the same second.
    // The rank of a play's prize: 0 the smallest of its row, 2 the largest, 1 the middle one.
    const auto rank = [](int play, std::int64_t prize) {
        return prize == SlotStore::prize(play, 0) ? 0 : prize == SlotStore::prize(play, 99) ? 2 : 1;
    };
    std::set<std::vector<int>> sequences;
    int allOneRank = 0;
    for (int a = 0; a < 40; ++a) {
        const std::string user = "userID=" + std::to_string(registerAndLogin("slotplay" + std::to_string(a), "secret1", a + 1));
        std::vector<int> ranks;
        for (int play = 1; play <= kSlotPlaysPerDay; ++play) {
            const Reply r = post("caipu/chouzuanshi.lua", user + "&caozuo=1");
            ASSERT_EQ(r.status(), 1) << r.body;
            ranks.push_back(rank(play, r.result()["jiangli"].GetInt64()));
        }
        sequences.insert(ranks);
        allOneRank += std::all_of(ranks.begin(), ranks.end(), [&](int k) { return k == ranks.front(); });
    }
    EXPECT_GT(sequences.size(), 15u) << "most accounts drew the same prizes";
    EXPECT_LE(allOneRank, 8) << "one rank on all five plays, for too many accounts";
}

TEST(Random, ASeedReplaysItsDraws) {
    Random first(7), second(7), other(8);
    std::vector<std::int64_t> a, b, c;
    for (int i = 0; i < 20; ++i) {
        a.push_back(first.between(0, 1000000));
        b.push_back(second.between(0, 1000000));
        c.push_back(other.between(0, 1000000));
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    const int none[] = {0, 0, -3};
    EXPECT_EQ(first.weighted(none), 0u) << "no weight: the first row";
    const int one[] = {0, -1, 5, 0};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(first.weighted(one), 2u);
}

class DrawTables : public support::GameFixture {
protected:
    static std::vector<int> column(const char* path, const char* name, std::size_t rows) {
        const SXml& table = Singleton<SXmlManage>::getInstance()->createXml(path);
        std::vector<int> values;
        for (std::size_t id = 1; id <= rows; ++id) values.push_back(table.getIntFoyID(static_cast<int>(id), name, -1));
        return values;
    }
};

TEST_F(DrawTables, TheServersWeightsAreTheGamesTables) {
    EXPECT_EQ(column("xml/prize.xml", "odds", kShiCaiPrizes), std::vector<int>(kShiCaiOdds.begin(), kShiCaiOdds.end()));
    EXPECT_EQ(column("xml/prize_zs.xml", "odds_1", kLastZhuangShi),
              std::vector<int>(kZhuangShiOdds.begin(), kZhuangShiOdds.end()));
    EXPECT_EQ(column("xml/prize_zs.xml", "odds_2", kLastZhuangShi),
              std::vector<int>(kSpecialZhuangShiOdds.begin(), kSpecialZhuangShiOdds.end()));
}

}  // namespace
}  // namespace devserver::test
