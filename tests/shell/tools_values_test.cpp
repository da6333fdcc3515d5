// The value helpers: random ranges, splitting, MD5 digests, the time formats and the store.
#include <gtest/gtest.h>

#include "engine/services/FileUtils.h"
#include "game/shell/GameTools.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "tests/shell/TablesFixture.h"

namespace {

TEST(ToolsRandom, EqualBoundsGiveZeroWithoutADraw) {
    // The script holds no values, and the draw count must stay at 0, so both answers have to come
    // from the bounds alone. A lower bound above the upper one is returned as it is: 7 for (7, 2).
    const ScriptedRandom random({});
    EXPECT_EQ(GameTools::random(3, 3), 0);
    EXPECT_EQ(GameTools::random(7, 2), 7);
    EXPECT_EQ(random.draws(), 0);
}

TEST(ToolsRandom, DrawsFromTheLowerBoundUpToTheUpper) {
    // The results fit lower + draw % (upper - lower), so the upper bound is never returned. With
    // bounds 1 and 2 the width is 1 and each draw gives 1. For (-3, 3) the draw 5 gives -3 + 5 % 6
    // = 2, and for (10, 13) the draw 6 gives 10 + 6 % 3 = 10.
    const ScriptedRandom random({0, 1, 2147483647, 5, 6});
    EXPECT_EQ(GameTools::random(1, 2), 1);
    EXPECT_EQ(GameTools::random(1, 2), 1);
    EXPECT_EQ(GameTools::random(1, 2), 1);
    EXPECT_EQ(GameTools::random(-3, 3), 2);
    EXPECT_EQ(GameTools::random(10, 13), 10);
    EXPECT_EQ(random.draws(), 5);
}

TEST(ToolsSplit, SkipsEmptyPieces) {
    const struct {
        const char* text;
        char separator;
        std::vector<std::string> pieces;
    } cases[] = {
        {";1;;2;", ';', {"1", "2"}},
        {"", ';', {}},
        {";;;", ';', {}},
        {"abc", ',', {"abc"}},
        {"1001,2;9,500", ';', {"1001,2", "9,500"}},
    };
    for (const auto& c : cases) EXPECT_EQ(GameTools::splitString(c.text, c.separator), c.pieces) << c.text;
}

TEST(ToolsMD5, MatchesTheReferenceVectors) {
    EXPECT_EQ(GameTools::getMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(GameTools::getMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(GameTools::getMD5("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(GameTools::getMD5(std::string("a\0b", 3)), GameTools::getMD5(std::string("a\0b", 3)));
    // A digest that stopped at the zero byte would equal the one of "a". The explicit length 3 is
    // what keeps that byte in the string.
    EXPECT_NE(GameTools::getMD5(std::string("a\0b", 3)), GameTools::getMD5("a"));
}

TEST(ToolsFormat, TimesBelowAndAboveAnHour) {
    const struct {
        int seconds;
        const char* text;
        const char* dotted;
    } cases[] = {
        {0, "00:00", "00.00"},
        {59, "00:59", "00.59"},
        {3599, "59:59", "59.59"},
        {3600, "1:00:00", "1.00.00"},
        {86399, "23:59:59", "23.59.59"},
        {90061, "25:01:01", "25.01.01"},
    };
    // Hours are neither padded nor wrapped into days: 90061 = 25 * 3600 + 60 + 1 gives 25:01:01.
    for (const auto& c : cases) {
        EXPECT_EQ(GameTools::intToTime(c.seconds), c.text) << c.seconds;
        EXPECT_EQ(GameTools::intToTime(c.seconds, "."), c.dotted) << c.seconds;
    }
}

TEST(ToolsFormat, DaysUseTheDayUnitText) {
    engine::FileUtils::setInstance(nullptr);
    Singleton<SXmlManage>::destroyInstance();
    const std::string unit =
        Singleton<SXmlManage>::getInstance()->getXmlCCStringForName("xml/words.xml", "shangdiandanweitian", "name");
    ASSERT_FALSE(unit.empty());
    // 90061 is 86400 + 3661, so one day and 1:01:01. After a day count the hour shows even when it
    // is 0, while 61 seconds alone drop it.
    EXPECT_EQ(GameTools::intToTimeDay(90061), "1" + unit + "1:01:01");
    EXPECT_EQ(GameTools::intToTimeDay(2 * 86400), "2" + unit + "0:00:00");
    EXPECT_EQ(GameTools::intToTimeDay(86399), "23:59:59");
    EXPECT_EQ(GameTools::intToTimeDay(61), "01:01");
    Singleton<SXmlManage>::destroyInstance();
}

}  // namespace
