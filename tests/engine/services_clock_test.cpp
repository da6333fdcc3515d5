/*
 * Checks the manual clock's arithmetic, the conversion of Unix time to calendar fields, the system
 * clock and the swapping of the shared instance. Times are seconds since 1970 in UTC, and a zone
 * is an offset in seconds that is positive to the east.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <memory>
#include <string>

#include "engine/services/Clock.h"
#include "engine/services/ManualClock.h"
#include "engine/services/SystemClock.h"

namespace {

using engine::LocalTime;
using engine::ManualClock;

TEST(Clock, ManualClockStartsAtAFixedMomentAndAdvancesExactly) {
    ManualClock clock;
    EXPECT_EQ(clock.seconds(), 1735689600);
    EXPECT_EQ(clock.localNow().year, 2025);
    EXPECT_EQ(clock.localNow().dayOfYear, 0);
    // 1/60 has no exact binary form, yet sixty steps must reach the full second: seconds() rounds
    // down, so a sum even slightly short would still show 1735689600.
    for (int i = 0; i < 60; ++i) clock.advance(1.0 / 60);
    EXPECT_EQ(clock.seconds(), 1735689601);
    EXPECT_EQ(clock.milliseconds(), 1735689601000);
    // 216000 steps make 3600 seconds. The float nearest to 1/60 is a little too large, which adds
    // up to about 0.2 ms over the hour, too little to change the second.
    for (int i = 0; i < 3600 * 60; ++i) clock.advance(1.0f / 60);  // the runner's float dt
    EXPECT_EQ(clock.seconds(), 1735693201);

    // Fractions are cut, not rounded: 100.9996 gives 100999 ms, not 101000.
    clock.set(100.9996);
    EXPECT_EQ(clock.seconds(), 100);
    EXPECT_EQ(clock.milliseconds(), 100999);
    // Rounding goes down, not towards zero, so half a second before 1970 is second -1.
    clock.set(-0.5);
    EXPECT_EQ(clock.seconds(), -1);
}

TEST(Clock, LocalCalendarFollowsTheTimeZone) {
    const struct {
        std::int64_t t;
        int offset;
        // The fields run year, month, day, day of year, weekday, hour, minute, second. Day of year
        // counts from 0, so 29 February is 31 + 28 = 59, and weekday counts from Sunday as 0, so
        // Wednesday 1 January 2025 is 3.
        LocalTime expected;
    } cases[] = {
        // 2024-12-31 16:00 UTC is already new year's day in China.
        {1735660800, 8 * 3600, {2025, 1, 1, 0, 3, 0, 0, 0}},
        {1735660800, 0, {2024, 12, 31, 365, 2, 16, 0, 0}},  // a leap year's last day
        {1704067199, 0, {2023, 12, 31, 364, 0, 23, 59, 59}},
        {1709164800, 0, {2024, 2, 29, 59, 4, 0, 0, 0}},
        {1740798000, -5 * 3600, {2025, 2, 28, 58, 5, 22, 0, 0}},  // 2025-03-01 03:00 UTC
    };
    for (const auto& c : cases) {
        const LocalTime got = ManualClock(0, c.offset).toLocal(c.t);
        const LocalTime& e = c.expected;
        EXPECT_EQ(got.year, e.year) << c.t;
        EXPECT_EQ(got.month, e.month) << c.t;
        EXPECT_EQ(got.day, e.day) << c.t;
        EXPECT_EQ(got.dayOfYear, e.dayOfYear) << c.t;
        EXPECT_EQ(got.weekday, e.weekday) << c.t;
        EXPECT_EQ(got.hour, e.hour) << c.t;
        EXPECT_EQ(got.minute, e.minute) << c.t;
        EXPECT_EQ(got.second, e.second) << c.t;
    }
}

TEST(Clock, SystemClockReadsTheMachineAndItsZone) {
    const engine::SystemClock clock;
    EXPECT_NEAR(clock.now(), static_cast<double>(std::time(nullptr)), 5.0);
    const char* old = getenv("TZ");
    // Copied because the setenv call below may invalidate the pointer from getenv.
    const std::string saved = old ? old : "";
    setenv("TZ", "UTC-8", 1);  // POSIX form: eight hours east of UTC
    // Makes the C library read TZ again; the second call, after the restore, does the same for
    // later tests.
    tzset();
    const LocalTime t = clock.toLocal(1735660800);
    EXPECT_EQ(t.year, 2025);
    EXPECT_EQ(t.dayOfYear, 0);
    EXPECT_EQ(t.hour, 0);
    if (old) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(Clock, TheInstanceIsReplaceable) {
    auto manual = std::make_unique<ManualClock>(5000.0);
    // Taken before the move so that the test can still advance the clock. It is valid until the
    // instance is replaced below.
    ManualClock* raw = manual.get();
    engine::Clock::setInstance(std::move(manual));
    EXPECT_EQ(engine::Clock::getInstance()->seconds(), 5000);
    raw->advance(2.5);
    EXPECT_EQ(engine::Clock::getInstance()->milliseconds(), 5002500);
    engine::Clock::setInstance(nullptr);
    // The default instance starts at the manual clock's fixed moment, not at the machine's time.
    EXPECT_EQ(engine::Clock::getInstance()->seconds(), 1735689600);
}

}  // namespace
