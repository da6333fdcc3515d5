// A clock that stands still until told: tests and scripted runs set and advance it, and give
// it a fixed offset from UTC as its local time zone.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/services/Clock.h"

namespace engine {

class ManualClock final : public Clock {
public:
    // 2025-01-01 00:00:00 UTC, a fixed start so that runs repeat.
    static constexpr double kDefaultStart = 1735689600.0;

    explicit ManualClock(double start = kDefaultStart, int utcOffsetSeconds = 0)
        : m_nanos(toNanos(start)), m_utcOffset(utcOffsetSeconds) {}

    double now() const override { return static_cast<double>(m_nanos) / 1e9; }
    LocalTime toLocal(std::int64_t t) const override;

    // Sets the time to seconds since the epoch.
    void set(double seconds) { m_nanos = toNanos(seconds); }
    // Moves the time on by seconds.
    void advance(double seconds) { m_nanos += toNanos(seconds); }
    // The local time zone as an offset east of UTC (China: 8 * 3600).
    void setUtcOffset(int seconds) { m_utcOffset = seconds; }
    int getUtcOffset() const { return m_utcOffset; }

private:
    // Whole nanoseconds keep many small steps from drifting against a large epoch time.
    static std::int64_t toNanos(double seconds) { return std::llround(seconds * 1e9); }

    std::int64_t m_nanos;
    int m_utcOffset;
};

}  // namespace engine
