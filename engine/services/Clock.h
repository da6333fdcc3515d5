// The device clock: seconds since the epoch and the local calendar. The engine never reads
// the system time directly; tests set and advance a manual clock, the runner uses the real one.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>

namespace engine {

// A moment on the local calendar.
struct LocalTime {
    int year = 1970;
    int month = 1;      // 1 to 12
    int day = 1;        // day of the month, 1 to 31
    int dayOfYear = 0;  // 0 to 365
    int weekday = 4;    // 0 = Sunday
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;

    // The current clock (a manual one until the runner or a test replaces it).
    static Clock* getInstance();
    // Replaces the clock; null restores a fresh manual clock.
    static void setInstance(std::unique_ptr<Clock> clock);

    // Seconds since the epoch, with the fraction.
    virtual double now() const = 0;
    // The local calendar time of t seconds since the epoch.
    virtual LocalTime toLocal(std::int64_t t) const = 0;

    // Whole seconds / milliseconds since the epoch (rounded down, after dropping sub-microsecond
    // noise so that sixty steps of 1/60 s make exactly one second).
    std::int64_t seconds() const;
    std::int64_t milliseconds() const;
    // The local calendar time now.
    LocalTime localNow() const { return toLocal(seconds()); }

protected:
    // The fields of a broken-down C calendar time.
    static LocalTime fromCalendar(const std::tm& tm);
};

}  // namespace engine
