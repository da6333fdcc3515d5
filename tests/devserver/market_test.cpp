// The mystery market kept by the server: the pages drawn once a period (six different rows of each
// page's table), kept per account, drawn again by a paid refresh (50 a day), each slot sold once,
// and the data answer carrying the stored pages.
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "devserver/MarketStore.h"
#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

// Drives one account through the timed refresh, the paid refresh and the purchase. Answers are
// compared as flat lists of slots, so that pages from different paths can be checked with a single
// equality.
class MarketTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        m_id = registerAndLogin("market1", "secret1", 1);
        m_user = "userID=" + std::to_string(m_id);
    }
    Reply timed() const { return post("caipu/shenmi.lua", m_user); }
    Reply paid() const { return post("caipu/shenmishuaxin.lua", m_user); }
    Reply buy(const std::string& index) const { return post("caipu/shenmigoumai.lua", m_user + "&index=" + index); }
    // The 18 slots of an answer's "shenmi": {id, isbuy}, pages in order.
    static std::vector<std::pair<int, int>> slots(const rapidjson::Value& shenmi) {
        std::vector<std::pair<int, int>> out;
        // The prefix names the page: "1" to "6" are the first, "s1" to "s6" the second and "ss1"
        // to "ss6" the third.
        for (const char* prefix : {"", "s", "ss"}) {
            for (int j = 1; j <= 6; ++j) {
                const std::string name = prefix + std::to_string(j);
                // One absent slot empties the whole list, so an empty result means that no
                // complete set of pages was sent, and callers check for 18 before they index.
                if (!shenmi.HasMember(name.c_str())) return {};
                out.emplace_back(shenmi[name.c_str()]["id"].GetInt(), shenmi[name.c_str()]["isbuy"].GetInt());
            }
        }
        return out;
    }
    std::int64_t m_id = 0;
    std::string m_user;
};

TEST_F(MarketTest, PagesAreDrawnOncePerPeriodAndKept) {
    const Reply data = post("user/data.lua", m_user);
    ASSERT_EQ(data.status(), 1) << data.body;
    // This refers into the reply, which therefore has to stay a named variable for as long as it
    // is read.
    const auto& before = data.result()["shenmi"];
    EXPECT_EQ(before["shenmiid"].GetInt(), 0) << "nothing drawn before the market opens";
    EXPECT_EQ(before["shenmijiange"].GetInt(), kMarketInterval);
    EXPECT_TRUE(slots(before).empty());

    const Reply first = timed();
    ASSERT_EQ(first.status(), 2) << "a timed refresh shows nothing: " << first.body;
    EXPECT_EQ(first.result()["time"].GetInt64(), kStartTime);
    const auto& shenmi = first.result()["shenmi"];
    // The id of a draw is the number of whole intervals in the server time, found by integer
    // division.
    EXPECT_EQ(shenmi["shenmiid"].GetInt64(), kStartTime / kMarketInterval);
    const auto drawn = slots(shenmi);
    ASSERT_EQ(drawn.size(), 18u);
    for (int page = 0; page < 3; ++page) {
        std::set<int> ids;
        for (int j = 0; j < 6; ++j) {
            // The list is flat, so slot j of a page sits at page * 6 + j: the second page covers 6
            // to 11.
            const auto [id, isbuy] = drawn[static_cast<std::size_t>(page * 6 + j)];
            EXPECT_GE(id, 1);
            EXPECT_LE(id, MarketStore::pageRows(page));
            EXPECT_EQ(isbuy, 0);
            ids.insert(id);
        }
        EXPECT_EQ(ids.size(), 6u) << "six different goods on page " << page + 1;
    }
    advance(60);
    EXPECT_EQ(slots(timed().result()["shenmi"]), drawn) << "the same period keeps its pages";
    EXPECT_EQ(slots(post("user/data.lua", m_user).result()["shenmi"]), drawn) << "the data answer holds them";
    // Moves to the very first second of the next interval, which already has to count as the new
    // period.
    setTime((kStartTime / kMarketInterval + 1) * kMarketInterval);
    const Reply next = timed();
    EXPECT_EQ(next.result()["shenmi"]["shenmiid"].GetInt64(), kStartTime / kMarketInterval + 1) << "a new period draws again";
}

TEST_F(MarketTest, ASlotIsSoldOnceAndBadSlotsAreRefused) {
    const auto drawn = slots(timed().result()["shenmi"]);
    ASSERT_EQ(drawn.size(), 18u);
    // Maps the index a client sends to the page and the position that the answer must name: "s6"
    // is page 2, slot 6.
    const std::pair<std::string, std::pair<int, int>> sales[] = {{"1", {1, 1}}, {"s6", {2, 6}}, {"ss3", {3, 3}}};
    for (const auto& [index, where] : sales) {
        const Reply sold = buy(index);
        ASSERT_EQ(sold.status(), 1) << index << ": " << sold.body;
        EXPECT_EQ(sold.result()["type"].GetInt(), where.first) << index;
        EXPECT_EQ(sold.result()["index"].GetInt(), where.second) << index;
        const Reply again = buy(index);
        EXPECT_EQ(again.status(), 0) << index << " is sold once";
        EXPECT_EQ(again.message(), "该商品已售出");
    }
    // A timed refresh within the same period draws nothing new, so it shows the stored pages with
    // their sold marks.
    const auto after = slots(timed().result()["shenmi"]);
    for (std::size_t i = 0; i < 18; ++i) {
        EXPECT_EQ(after[i].first, drawn[i].first);
        // The three sales in the flat list: "1" is 0, "s6" is 6 + 5 = 11 and "ss3" is 12 + 2 = 14.
        // Every other slot must stay unsold.
        EXPECT_EQ(after[i].second, i == 0 || i == 11 || i == 14 ? 1 : 0) << i;
    }
    // Out of range positions, unknown prefixes, a prefix without a number, trailing characters and
    // a sign: an index has to match one of the 18 names exactly.
    for (const char* bad : {"0", "7", "sss1", "x1", "s", "", "12", "1s", "-1"})
        EXPECT_EQ(buy(bad).status(), 0) << '"' << bad << '"';
}

TEST_F(MarketTest, PaidRefreshesDrawNewPagesFiftyADay) {
    // Sent before any refresh, because the first timed call below draws the pages and would put
    // something on sale.
    const Reply other = post("caipu/shenmigoumai.lua", m_user + "&index=2");
    EXPECT_EQ(other.status(), 0) << "nothing to sell before the first draw";
    EXPECT_EQ(other.message(), "该位置没有商品");
    auto before = slots(timed().result()["shenmi"]);
    // Marks a slot as sold, so that the check for unsold slots after the first paid refresh has
    // something to clear. The list in before was read earlier and shows all slots unsold, so the
    // comparison below depends on the ids alone.
    ASSERT_EQ(buy("2").status(), 1);
    bool changed = false;
    for (int n = 1; n <= kMarketRefreshesPerDay; ++n) {
        const Reply r = paid();
        ASSERT_EQ(r.status(), 1) << n << ": " << r.body;
        const auto now = slots(r.result()["shenmi"]);
        ASSERT_EQ(now.size(), 18u);
        for (const auto& [id, isbuy] : now) EXPECT_EQ(isbuy, 0) << "new pages are unsold";
        // A random draw may happen to repeat the previous one, so a single difference over all the
        // refreshes is enough.
        changed = changed || now != before;
        before = now;
    }
    EXPECT_TRUE(changed) << "paid refreshes draw new pages";
    const Reply refused = paid();
    EXPECT_EQ(refused.status(), 0);
    EXPECT_EQ(refused.message(), "今日刷新次数已用完");
    EXPECT_FALSE(refused.result().HasMember("shenmi"));
    // A step of 86400 seconds lands on another day whatever the time of day was, so the count of
    // refreshes starts again.
    advance(86400);
    EXPECT_EQ(paid().status(), 1) << "a new day has its refreshes again";
}

TEST_F(MarketTest, TheDrawsPickFromTheGamesTables) {
    // The game's tables are read from the source tree; without the variable, the working directory
    // has to be its root.
    const char* source = std::getenv("HUOGUO_SOURCE_DIR");
    for (int page = 0; page < kMarketPages; ++page) {
        std::ifstream file(std::string(source ? source : ".") + "/res/xml/jishi_" + std::to_string(page + 1) + ".xml");
        ASSERT_TRUE(file) << "page " << page + 1;
        std::stringstream text;
        text << file.rdbuf();
        const std::string xml = text.str();
        int rows = 0;
        // The space after the name keeps longer element names from being counted. Searching on
        // from at + 1 leaves the match just found behind.
        for (std::size_t at = xml.find("<RECORD "); at != std::string::npos; at = xml.find("<RECORD ", at + 1)) ++rows;
        EXPECT_EQ(MarketStore::pageRows(page), rows) << "page " << page + 1;
        // The last id has to equal the number of rows, since a draw gives an id between 1 and that
        // number.
        EXPECT_NE(xml.find("id=\"" + std::to_string(rows) + "\""), std::string::npos) << "ids 1 to n";
    }
    // Pages are numbered from 0 here, although the files start at 1, so 3 is the first page that
    // does not exist and has no rows.
    EXPECT_EQ(MarketStore::pageRows(3), 0);
}

}  // namespace
}  // namespace devserver::test
