// The server's copies of the game's tables agree with them (gift packs, the payment side's
// recharge packs, the bundles' prices, the daily tiers), and a pack opened on the server draws its random side
// ingredients by the pack's weights.
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "devserver/GiftPacks.h"
#include "devserver/RechargeStore.h"
#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

using Record = std::map<std::string, std::string>;

// The RECORD rows of a table of res/xml, each as its attributes.
std::vector<Record> records(const std::string& table) {
    // The tables are looked up below the directory named by the environment variable, or below the
    // working directory when it is not set.
    const char* source = std::getenv("HUOGUO_SOURCE_DIR");
    std::ifstream file(std::string(source ? source : ".") + "/res/xml/" + table);
    // Not fatal, since the function returns a value and ASSERT needs a void one. A missing file
    // goes on as empty text and then also fails the check for rows at the end.
    EXPECT_TRUE(file) << table;
    std::stringstream text;
    text << file.rdbuf();
    const std::string xml = text.str();
    std::vector<Record> rows;
    // Matches only self-closing RECORD elements, and stops at the first '>'. A '>' inside an
    // attribute value would therefore make the row go unseen.
    const std::regex row("<RECORD([^>]*)/>");
    const std::regex attribute("(\\w+)=\"([^\"]*)\"");
    for (auto r = std::sregex_iterator(xml.begin(), xml.end(), row); r != std::sregex_iterator(); ++r) {
        Record record;
        // Needs a named string: the attribute iterator keeps pointers into the text it walks, and
        // a temporary would be gone after the loop's first statement.
        const std::string attributes = (*r)[1];
        for (auto a = std::sregex_iterator(attributes.begin(), attributes.end(), attribute); a != std::sregex_iterator(); ++a) {
            record[(*a)[1]] = (*a)[2];
        }
        rows.push_back(std::move(record));
    }
    EXPECT_FALSE(rows.empty()) << table;
    return rows;
}

// The equal sizes catch a pack that only the server has, and the lookup of each row catches one
// that only the game has.
TEST(GiftPacks, TheServersPacksAreTheGamesPackTable) {
    const std::vector<Record> rows = records("libaobiao.xml");
    EXPECT_EQ(giftPacks().size(), rows.size());
    for (const Record& row : rows) {
        const GiftPack* pack = giftPack(std::stoll(row.at("id")));
        ASSERT_NE(pack, nullptr) << row.at("id");
        EXPECT_EQ(pack->content, row.at("content")) << row.at("id");
        // contains() comes first because at() throws on a row without libaotype; such a row counts
        // as not random.
        EXPECT_EQ(pack->random, row.contains("libaotype") && row.at("libaotype") == "1") << row.at("id");
    }
}

class ServerPrices : public ServerFixture {};

// Pays one order for each row of both shop tables and compares what the server credits with the
// row. The order counter runs on across the two tables, so no order name is used twice.
TEST_F(ServerPrices, APaidOrderCreditsWhatTheShopTablesSay) {
    const std::int64_t account = registerAndLogin("payer001", "secret12", 1);
    int order = 0;
    for (const char* table : {"shop.xml", "shop_ios.xml"}) {
        for (const Record& row : records(table)) {
            const Reply r = postExactly("pay/dingdan.lua", form({{"userID", std::to_string(account)},
                                                                 {"order", "o" + std::to_string(++order)},
                                                                 {"pack", row.at("code")},
                                                                 {"secret", kPaySecret}}));
            ASSERT_EQ(r.status(), 1) << row.at("code") << r.body;
            // Compared as text, so the table's value must be written as a plain integer, without
            // leading zeros or a decimal part.
            EXPECT_EQ(std::to_string(r.result()["rmb"].GetInt64()), row.at("rmb")) << row.at("code");
            EXPECT_EQ(std::to_string(r.result()["gold"].GetInt64()), row.at("gold")) << row.at("code");
            EXPECT_EQ(std::to_string(r.result()["goldsong"].GetInt64()), row.at("goldsong")) << row.at("code");
        }
    }
}

// Tries each bundle with one diamond too few and then with exactly its price, so a server price
// that is off by even one in either direction fails one of the two purchases.
TEST_F(ServerPrices, ABundleCostsWhatTheBundleTableSays) {
    const std::int64_t account = registerAndLogin("buyer001", "secret12", 1);
    const std::string user = "userID=" + std::to_string(account);
    // Uploads n as the account's diamond count, so each attempt starts from a known amount
    // whatever the purchase before it left behind.
    const auto holdDiamonds = [&](std::int64_t n) {
        const std::string data = R"({"gamedata":{"zuanshi":)" + std::to_string(n) + "}}";
        ASSERT_EQ(post("user/updatedata.lua", user + "&uuid=1&data=" + encode(data)).status(), 1);
    };
    for (const Record& row : records("chaozhitaocan.xml")) {
        const std::int64_t price = std::stoll(row.at("price"));
        const std::string pack = "&pid=" + row.at("wuping");
        holdDiamonds(price - 1);
        EXPECT_EQ(post("user/email_jiangli.lua", user + pack).message(), "钻石不足") << row.at("id");
        holdDiamonds(price);
        const Reply bought = post("user/email_jiangli.lua", user + pack);
        ASSERT_EQ(bought.status(), 1) << row.at("id") << bought.body;
        EXPECT_EQ(bought.result()["changes"][0]["delta"].GetInt64(), -price) << row.at("id");
    }
}

TEST_F(ServerPrices, TheDailyTiersAreTheGamesTierTables) {
    const std::string user = "userID=" + std::to_string(registerAndLogin("tiers001", "secret12", 1));
    for (const char* table : {"richonglibao.xml", "richonglibao_ios.xml"}) {
        const std::vector<Record> rows = records(table);
        ASSERT_EQ(rows.size(), kDailyTierNeedPay.size()) << table;
        for (const Record& row : rows) {
            const std::size_t tier = std::stoul(row.at("id"));
            // Tier ids start at 1 while the array starts at 0. Both limits are fatal, because an
            // id of 0 would wrap around in the unsigned tier - 1 and read outside the array.
            ASSERT_GE(tier, 1u);
            ASSERT_LE(tier, kDailyTierNeedPay.size());
            EXPECT_EQ(std::to_string(kDailyTierNeedPay[tier - 1]), row.at("needpay")) << table << " " << tier;
            const std::string paystate = "&paystate=" + row.at("id");
            // Nothing recharged today: the tier's own pack is refused as not claimable yet, any
            // other pack as not the tier's.
            EXPECT_EQ(post("user/email_jiangli.lua", user + "&pid=" + row.at("wuping") + paystate).message(),
                      "这个档位现在不能领取") << table << " " << tier;
            // The id after the tier's own serves as a pack that does not belong to it. The
            // different message shows that the pair of pack and tier is compared even when nothing
            // has been recharged.
            const std::string other = std::to_string(std::stoll(row.at("wuping")) + 1);
            EXPECT_EQ(post("user/email_jiangli.lua", user + "&pid=" + other + paystate).message(), "礼包和档位不符")
                << table << " " << tier;
        }
    }
}

// Content is a list of id,count pairs separated by semicolons. Without a random pack in it the
// text comes back unchanged, and empty content stays empty.
TEST(GiftPacks, AContentWithoutRandomPacksOpensAsItStands) {
    Random random(1);
    for (const char* content : {"9,3000;1,2;5,1", "10,120;2013,7", "9,1;4999,2;77,1", ""}) {
        EXPECT_EQ(openContent(content, random), content);
    }
    // Of the four parts only "9,5" is a full pair: "x,2" has no numeric id, "3" has no count, and
    // "4," has an empty one.
    EXPECT_EQ(openContent("9,5;x,2;3;4,", random), "9,5") << "malformed pairs are skipped";
    EXPECT_FALSE(openPack(5015, random)) << "the random pack is drawn inside another, not opened";
    EXPECT_FALSE(openPack(6000, random));
}

// The generators are seeded with fixed numbers, so a run can be repeated and the frequencies below
// do not vary from one run to the next.
TEST(GiftPacks, ARandomPackDrawsEachUnitByItsWeightsAmongTheSideIngredients) {
    Random random(7);
    const auto opened = readContent(openContent("9,10;5015,3", random));
    // 5015,3 means three separate draws, each adding a pair of its own even if two give the same
    // ingredient. With the coins in front that makes four entries.
    ASSERT_EQ(opened.size(), 4u) << "the coins and three drawn units";
    EXPECT_EQ(opened[0], (std::pair<std::int64_t, std::int64_t>{9, 10}));

    // With 10000 draws the standard deviation is about 0.005 for a share of 0.5 and 0.003 for one
    // of 0.1. The tolerances of 0.02 and 0.015 are therefore four to five deviations wide.
    constexpr int kDraws = 10000;
    std::map<std::int64_t, int> counts;
    std::map<std::int64_t, int> ingredients;
    for (int n = 0; n < kDraws; ++n) {
        const auto unit = readContent(openContent("5015,1", random));
        ASSERT_EQ(unit.size(), 1u);
        ++ingredients[unit[0].first];
        ++counts[unit[0].second];
    }
    // Weights 50, 30, 20 for counts 1, 2, 3; ingredients 3 to 12 alike.
    const std::map<std::int64_t, double> weights{{1, 0.5}, {2, 0.3}, {3, 0.2}};
    // The size catches a count outside 1 to 3, which the loop over the expected weights would
    // never look at.
    EXPECT_EQ(counts.size(), weights.size());
    for (const auto& [count, weight] : weights) EXPECT_NEAR(counts[count] / double(kDraws), weight, 0.02) << count;
    EXPECT_EQ(ingredients.size(), 10u);
    for (std::int64_t id = 1003; id <= 1012; ++id) EXPECT_NEAR(ingredients[id] / double(kDraws), 0.1, 0.015) << id;
}

// Shows how a reward id becomes a group and key of the uploaded data. Ids 1 and 7 stay as they are
// under daoju, 1003 becomes cailiao "3" by taking off 1000, and 2001 becomes zhuangshi "0" by
// taking off 2001.
TEST(GiftPacks, RewardsCountIntoTheValuesTheDeviceUploads) {
    struct Case {
        std::int64_t id;
        std::int64_t count;
        // Empty for an id that is not booked under any value, such as 1013, just past the last
        // ingredient.
        std::optional<BookedReward> booked;
    };
    const std::vector<Case> cases{
        {1, 2, BookedReward{"daoju", "1", 2}},
        {7, 3, BookedReward{"daoju", "7", 3}},
        {9, 3000, BookedReward{"gamedata", "jinbi", 3000}},
        {10, 30, BookedReward{"gamedata", "zuanshi", 30}},
        {1003, 20, BookedReward{"cailiao", "3", 20}},
        {1012, 1, BookedReward{"cailiao", "12", 1}},
        {2001, 3, BookedReward{"zhuangshi", "0", 3 * kDecorationSeconds}},
        {2016, 7, BookedReward{"zhuangshi", "15", 7 * kDecorationSeconds}},
        {8, 1, std::nullopt},
        {1013, 1, std::nullopt},
        {5001, 1, std::nullopt},
        {0, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto booked = bookedReward(c.id, c.count);
        // Fatal, so that the lines below never read a reward that only one side has.
        ASSERT_EQ(booked.has_value(), c.booked.has_value()) << c.id;
        if (!booked) continue;
        EXPECT_EQ(booked->group, c.booked->group) << c.id;
        EXPECT_EQ(booked->key, c.booked->key) << c.id;
        EXPECT_EQ(booked->delta, c.booked->delta) << c.id;
    }
    // The cap is a whole number of decoration units, not INT_MAX itself. With units of 86400
    // seconds that is 24855 days, or 2147472000 seconds, the largest multiple that still fits in
    // an int.
    EXPECT_EQ(bookedReward(2001, 1000000)->delta, (INT_MAX / kDecorationSeconds) * kDecorationSeconds)
        << "seconds stay within the device's int";
}

}  // namespace
}  // namespace devserver::test
