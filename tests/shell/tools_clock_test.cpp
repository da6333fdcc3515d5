// The device time and the game clock on the local calendar.
#include <memory>

#include <gtest/gtest.h>

#include "engine/services/ManualClock.h"
#include "game/shell/GameTools.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

namespace {

constexpr int kChina = 8 * 3600;
// Local midnights at UTC+8.
constexpr int kFirstOf2024 = 1704038400;
// The two midnights are 31622400 seconds apart, which is 366 days of 86400.
constexpr int kFirstOf2025 = 1735660800;

class ToolsClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The device clock stands elsewhere: the game clock alone must decide the day.
        engine::Clock::setInstance(std::make_unique<engine::ManualClock>(1720000000.75, kChina));
    }
    void TearDown() override {
        // The game clock lives in the player model, so destroying it keeps one test's time out of
        // the next.
        Singleton<UserData>::destroyInstance();
        engine::Clock::setInstance(nullptr);
    }
    static void setGameClock(int t) { Singleton<UserData>::getInstance()->setNow(t); }
};

// The clock stands at a fraction of .75: the result is cut, as rounding would give 1720000001.
TEST_F(ToolsClockTest, DeviceTimeInWholeSeconds) { EXPECT_EQ(GameTools::secondNow(), 1720000000); }

TEST_F(ToolsClockTest, DayOfTheYearOfTheGameClockAroundALeapYear) {
    // Days count from 0, so 31 December is 364 in 2023 and 365 in 2024. The cases stand one second
    // either side of local midnight, where a wrong offset or leap rule would show.
    const struct {
        int t;
        int day;
    } cases[] = {
        {kFirstOf2024 - 1, 364},          // 31 December 2023, not a leap year
        {kFirstOf2024, 0},                // 1 January 2024
        {kFirstOf2024 + 86399, 0},
        {kFirstOf2025 - 86400, 365},      // 31 December 2024
        {kFirstOf2025 - 1, 365},
        {kFirstOf2025, 0},
    };
    for (const auto& c : cases) {
        setGameClock(c.t);
        EXPECT_EQ(GameTools::dayIntNow(), c.day) << c.t;
    }
}

TEST_F(ToolsClockTest, CalendarTimeOfAGivenMomentOrOfTheGameClock) {
    setGameClock(kFirstOf2025 - 1);
    // Zero asks for the game clock's moment; another value is taken as the moment itself.
    const engine::LocalTime game = GameTools::getNowTime(0);
    EXPECT_EQ(game.year, 2024);
    EXPECT_EQ(game.month, 12);
    EXPECT_EQ(game.day, 31);
    EXPECT_EQ(game.hour, 23);
    EXPECT_EQ(game.second, 59);
    // 3661 seconds are 1 hour, 1 minute and 1 second after midnight.
    const engine::LocalTime given = GameTools::getNowTime(kFirstOf2024 + 3661);
    EXPECT_EQ(given.year, 2024);
    EXPECT_EQ(given.dayOfYear, 0);
    EXPECT_EQ(given.hour, 1);
    EXPECT_EQ(given.minute, 1);
}

}  // namespace
