// The chest's prizes over a prize table: the draw by odds, and what a prize credits. Draws that
// land on no row and rows of an unknown type give nothing rather than touching other stock.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "game/level/GameOverLayerPrize.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

namespace {

// Checks the prize draw and the crediting on small tables written for each test, with no result
// screen involved. table() writes the rows as XML into the temporary directory, which SetUp has
// made the resource root, and has SXmlManage load them. The tests then pass the table to drawRow
// or ofRow and hand the resulting prize to the user data through purchase. Each test starts with
// new services and user data and an emptied stock.
class ResultPrizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::KeyValueStore::setInstance(nullptr);
        engine::FileUtils::setInstance(nullptr);
        engine::FileUtils::getInstance()->setResourceRoot(std::filesystem::temp_directory_path().string());
        Singleton<UserData>::destroyInstance();
        m_user = Singleton<UserData>::getInstance();
        m_user->loadData();  // no tables here: every ingredient but the broth bases starts at 0
        // setCailiaoNum adds to the stock, so adding minus the present number brings each
        // ingredient to 0.
        for (const cailiaoData& c : m_user->getCailiaoData()) m_user->setCailiaoNum(c.id, -c.num);
    }
    void TearDown() override {
        Singleton<UserData>::destroyInstance();
        // The file name is the same for all tests of one process, so the loaded table is dropped
        // before another test writes different rows under it.
        Singleton<SXmlManage>::destroyInstance();
        engine::KeyValueStore::setInstance(nullptr);
        engine::FileUtils::setInstance(nullptr);
        std::filesystem::remove(std::filesystem::temp_directory_path() / m_name);
    }
    // A prize table from rows of (type, amount, odds), ids 1 upward.
    const SXml* table(std::initializer_list<std::array<int, 3>> rows) {
        std::ofstream out(std::filesystem::temp_directory_path() / m_name);
        out << "<RECORDS>\n";
        int id = 0;
        for (const auto& r : rows) {
            // The id is raised before it is written, so rows start at 1 and 0 stays free to mean
            // no row.
            out << "<RECORD id=\"" << ++id << "\" type=\"" << r[0] << "\" amount=\"" << r[1] << "\" odds=\"" << r[2]
                << "\"/>\n";
        }
        out << "</RECORDS>\n";
        // Closing flushes the rows to disk, which must happen before createXml reads the file.
        out.close();
        return &Singleton<SXmlManage>::getInstance()->createXml(m_name);
    }
    // Sums all ingredients, so a credit that landed on the wrong one would still show.
    int stock() const {
        int n = 0;
        for (const cailiaoData& c : m_user->getCailiaoData()) n += c.num;
        return n;
    }

    UserData* m_user = nullptr;
    // The process id keeps test processes running side by side from sharing a file.
    const std::string m_name = "result_prize_" + std::to_string(::getpid()) + ".xml";
};

TEST_F(ResultPrizeTest, TheDrawWalksTheOddsAndLandsOnNoRowWhenTheyFallShort) {
    const SXml& t = *table({{1, 2, 10}, {209, 500, 30}, {3, 1, 10}});  // odds add up to 50
    // Rows 1, 2 and 3 own 0 to 9, 10 to 39 and 40 to 49. Draws count modulo 100: 149 acts as 49
    // and hits row 3, while 199 acts as 99 and hits none.
    const std::pair<long, int> cases[] = {{0, 1},  {9, 1},  {10, 2}, {39, 2},  {40, 3},
                                          {49, 3}, {50, 0}, {199, 0}, {149, 3}};
    for (const auto& [r, row] : cases) EXPECT_EQ(GameOverLayerPrize::drawRow(t, r), row) << "r " << r;
}

TEST_F(ResultPrizeTest, OnlyCoinsAndIngredientsOneToTwelveAreCredited) {
    const SXml& t = *table({{209, 500, 1}, {12, 3, 1}, {1, 4, 1}, {0, 5, 1}, {13, 6, 1}, {208, 7, 1}, {-1, 8, 1}});
    m_user->setJinBi(0);
    // Type 209 is coins, while 0, 13, 208 and -1 are no known type; rows 0 and 40 lie outside the
    // table.
    const struct {
        int row;
        bool valid;
    } cases[] = {{1, true},  {2, true},  {3, true},  {4, false}, {5, false},
                 {6, false}, {7, false}, {0, false}, {40, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const GameOverLayerPrize prize = GameOverLayerPrize::ofRow(t, c.row);
        EXPECT_EQ(prize.isValid(), c.valid);
        const int coins = m_user->getJinBi();
        const int before = stock();
        m_user->purchase(GameOverLayerPrize::taking({prize}, 2, 0));
        const int gained = m_user->getJinBi() - coins + stock() - before;
        // Taken at a multiple of 2, row 1 gains 1000 and row 2 gains 6; an invalid prize must
        // change neither coins nor stock.
        EXPECT_EQ(gained, c.valid ? prize.amount * 2 : 0);
    }
    // The totals after the loop show that each credit reached its own place: 500, 3 and 4,
    // doubled.
    EXPECT_EQ(m_user->getJinBi(), 1000);
    EXPECT_EQ(m_user->getCailiaoData()[12].num, 6);
    EXPECT_EQ(m_user->getCailiaoData()[1].num, 8);
}

}  // namespace
