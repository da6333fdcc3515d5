/*
 * Derives whole seconds and milliseconds from now() through integer microseconds, and holds the
 * replaceable current clock.
 */
#include "engine/services/Clock.h"

#include <cmath>

#include "engine/services/ManualClock.h"
#include "engine/services/ServiceSlot.h"

namespace engine {
namespace {

ServiceSlot<Clock>& slot() {
    static ServiceSlot<Clock> s([] { return std::make_unique<ManualClock>(); });
    return s;
}

// Plain division truncates toward zero, so times before the epoch need one less: -1 / 1000 gives
// 0, corrected to -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

std::int64_t microseconds(double seconds) { return std::llround(seconds * 1e6); }

}  // namespace

Clock* Clock::getInstance() { return slot().get(); }

void Clock::setInstance(std::unique_ptr<Clock> clock) { slot().replace(std::move(clock)); }

LocalTime Clock::fromCalendar(const std::tm& tm) {
    // The C fields count years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_yday, tm.tm_wday,
            tm.tm_hour,        tm.tm_min,     tm.tm_sec};
}

std::int64_t Clock::seconds() const { return floorDiv(microseconds(now()), 1000000); }

std::int64_t Clock::milliseconds() const { return floorDiv(microseconds(now()), 1000); }

}  // namespace engine
